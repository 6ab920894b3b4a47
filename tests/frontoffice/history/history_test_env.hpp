#pragma once
#include <boost/json/object.hpp>
#include <string>

#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {

// The front-office fixture with the history and maintenance commands, on a
// small priced catalogue: types t1 ₹1000 and t2 ₹2000, add-on a1 ₹200,
// service s1 ₹100.
class HistoryTest : public FrontOfficeTest {
 protected:
  void SetUp() override;

  // Every later write of the store fails (db.tmp becomes a folder) until
  // mend_the_disk.
  void break_the_disk();
  void mend_the_disk();
};

// ISO text of a local date and time.
std::string local_at(int year, int month, int day, int hour, int minute, int second = 0);

}  // namespace roomvale::frontoffice::testing
