#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tests/accounting/accounting_test_env.hpp"

namespace roomvale::accounting::testing {

using access::testing::kDefaultPasskey;

// The accounting test with the day book and audit commands on the same
// services, signed in as an accountant (view and edit finance), with the
// passkey lock off until a test turns it on.
class DayBookTest : public AccountingTest {
 protected:
  void SetUp() override;

  // Replaces one stored list (as its owning flow would have written it).
  void store_list(const char* key, const char* json_array);
  boost::json::array stored(const char* key);
  // The stored posting with this id, or null.
  boost::json::value posting(const std::string& id);
  // The ISO UTC text of a local moment.
  static std::string at_local(int year, int month, int day, int hour = 12, int minute = 0);
};

}  // namespace roomvale::accounting::testing
