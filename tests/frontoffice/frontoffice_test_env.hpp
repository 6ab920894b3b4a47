#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tests/access/access_test_env.hpp"

namespace roomvale::frontoffice::testing {

using access::testing::kDefaultPasskey;

// A signed-in administrator on a test's own store (see AccessTest) with the
// front-office commands registered on the test's services.
class FrontOfficeTest : public access::testing::AccessTest {
 protected:
  void SetUp() override;

  // Replaces the given top-level keys of the stored document in one write,
  // storing the values exactly as given.
  void seed(const boost::json::object& values);
  boost::json::array stored(std::string_view key);
  // The newest audit entry.
  boost::json::object last_audit();
};

// Small records for fixtures.
boost::json::object room(const char* id, const char* number, const char* floor, const char* type_id,
                         const char* status);
boost::json::object booking(const char* id, const char* customer_id, boost::json::array room_ids,
                            const char* status, const char* booking_date);
boost::json::object customer(const char* id, const char* name, const char* phone);

}  // namespace roomvale::frontoffice::testing
