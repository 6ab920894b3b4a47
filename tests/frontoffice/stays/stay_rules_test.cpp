// Rules other front-office screens build on: nights billed, a stay's
// charges and the one-guest-per-phone matching.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/frontoffice/guests/guest_matching.hpp"
#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/restaurant/order_operations.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;

// Any started day counts in full: 45 hours and exactly 48 hours are both two nights, one minute
// more is three. A departure before the arrival, a blank one or an unreadable date falls back to
// one night.
TEST(StayRules, NightsAreWholeDaysStartedAndAtLeastOne) {
  struct Case {
    const char* in;
    const char* out;
    double nights;
  };
  const Case cases[] = {
      {"2026-03-05T08:30:00.000Z", "2026-03-07T05:30:00.000Z", 2},
      {"2026-03-05T08:30:00.000Z", "2026-03-07T08:30:00.000Z", 2},
      {"2026-03-05T08:30:00.000Z", "2026-03-07T08:31:00.000Z", 3},
      {"2026-03-05T08:30:00.000Z", "2026-03-05T09:30:00.000Z", 1},
      {"2026-03-05T08:30:00.000Z", "2026-03-01T09:30:00.000Z", 1},  // out before in
      {"2026-03-05T08:30:00.000Z", "", 1},
      {"garbage", "2026-03-07T05:30:00.000Z", 1},
  };
  for (const auto& c : cases) {
    json::object booking{{"checkInDate", c.in}, {"checkOutDate", c.out}};
    EXPECT_EQ(stay_nights(booking), c.nights) << c.in << " → " << c.out;
  }
  // A booking with no dates at all also counts as one night.
  EXPECT_EQ(stay_nights({}), 1);
}

TEST(StayRules, ChargesPriceRoomsAddonsAndOptionallyServices) {
  // A repeated id prices from its first record, as a search of the list does.
  const auto document = json::parse(R"({
    "roomTypes": [{"id": "1", "name": "Standard", "price": 1000}, {"id": "1", "name": "Copy", "price": 9000}],
    "rooms": [{"id": "r1", "number": "101", "typeId": "1"}, {"id": "r2", "number": "102", "typeId": "x"},
              {"id": "r1", "number": "999", "typeId": "1"}],
    "addons": [{"id": "a1", "name": "Cab", "price": 400}, {"id": "a1", "name": "Copy", "price": 9000}],
    "services": [{"id": "s1", "name": "Laundry", "price": 200}]})")
                            .as_object();
  const auto booking = json::parse(R"({
    "checkInDate": "2026-03-05T08:30:00.000Z", "checkOutDate": "2026-03-08T08:00:00.000Z",
    "roomIds": ["r1", "r2", "gone"], "addons": [{"addonId": "a1", "quantity": 2}],
    "services": [{"serviceId": "s1", "quantity": 3}]})")
                           .as_object();
  // The stay lasts 71.5 hours, so three nights. Room r2 has an unknown type: it is still listed,
  // with an empty type name and no charge, whereas "gone" is no room and is dropped. That leaves 3
  // × 1000 for r1 and 2 × 400 for the cab.
  const auto without = stay_charges(document, booking, false);
  EXPECT_EQ(without.nights, 3);
  ASSERT_EQ(without.rooms.size(), 2u);
  EXPECT_EQ(without.rooms[0].number, "101");
  EXPECT_EQ(without.rooms[1].type_name, "");
  EXPECT_EQ(without.room_total(), 3000);
  EXPECT_EQ(without.addon_total(), 800);
  EXPECT_EQ(without.total(), 3800);
  // Including services adds 3 × 200 to the 3800.
  EXPECT_EQ(stay_charges(document, booking, true).total(), 4400);
}

// The answer is a position in the list, and the first record with the phone wins, so c1 comes
// before c3. A chosen id that exists outranks the phone; one that no longer exists leaves the
// phone to decide.
TEST(StayRules, OneGuestPerPhone) {
  const auto customers = json::parse(R"([
    {"id": "c1", "name": "Asha", "phone": "9876543210"},
    {"id": "c2", "name": "Walk-in", "phone": ""},
    {"id": "c3", "name": "Asha again", "phone": "9876543210"}])")
                             .as_array();
  EXPECT_EQ(match_registration_guest(customers, std::nullopt, "9876543210"), 0u);
  EXPECT_EQ(match_registration_guest(customers, "c3", "1111111111"),
            2u);  // the chosen guest
  EXPECT_EQ(match_registration_guest(customers, "deleted", "9876543210"), 0u);
  // Registration compares a blank phone like any other and finds c2, while the restaurant's
  // matching, below, answers none for it.
  EXPECT_EQ(match_registration_guest(customers, std::nullopt, ""), 1u);
  // Phones are compared as written, so a space inside prevents the match.
  EXPECT_EQ(match_registration_guest(customers, std::nullopt, "98765 43210"), std::nullopt);
  EXPECT_EQ(restaurant::match_restaurant_guest(customers, ""), std::nullopt);
  EXPECT_EQ(restaurant::match_restaurant_guest(customers, "9876543210"), 0u);
  // With c1 left out of the search, c3 is the other holder. The result points into the list
  // itself, so it is valid only as long as the list is.
  EXPECT_EQ(phone_taken_by(customers, "9876543210", "c1"), &customers[2].as_object());
}

}  // namespace
}  // namespace roomvale::frontoffice
