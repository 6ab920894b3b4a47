#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {

// The front-office fixture with the registration commands, a small hotel
// (two room types, three rooms, a breakfast linked to a stock item and an
// unlinked extra bed) and one stored guest. "Now" is 14 Mar 2026 10:00 in
// India.
class RegistrationTest : public FrontOfficeTest {
 protected:
  void SetUp() override;

  // A Direct registration of "Ravi" (phone 9123456789) in room r1 from
  // today 14:00 to the 16th 11:00, no advance, no add-ons.
  static boost::json::object form();
  boost::json::object save(const boost::json::object& form,
                           const std::optional<std::string>& passkey = std::nullopt);
  bridge::Answer try_save(const boost::json::object& form,
                          const std::optional<std::string>& passkey = std::nullopt);

  boost::json::object stored_record(std::string_view key, std::string_view id);
  std::string room_status(std::string_view id);
  // Postings whose metadata names the booking.
  boost::json::array postings_of(std::string_view booking_id);
};

}  // namespace roomvale::frontoffice::testing
