// The lookups the front-office reads keep over the long lists: they find
// what a search of the list finds, and the commands never answer from a
// list as it was before a change.
#include "core/frontoffice/stays/stay_indexes.hpp"

#include <gtest/gtest.h>

#include "core/store/records/record_list.hpp"
#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Repeated ids, records without an id or with a number for one, and
// entries that are no records: the index answers as the search does.
TEST(StayIndexesTest, IdPositionsFindWhatASearchOfTheListFinds) {
  const json::array list{json::object{{"id", "a"}, {"n", 1}},
                         "not a record",
                         json::object{{"n", 2}},
                         json::object{{"id", "a"}, {"n", 3}},
                         json::object{{"id", 7}, {"n", 4}},
                         json::object{{"id", "b"}, {"n", 5}},
                         nullptr};
  const IdPositions index(list);
  for (const char* id : {"a", "b", "", "7", "missing"}) {
    EXPECT_EQ(index.at(id), store::record_index(list, id)) << id;
    EXPECT_EQ(index.find(list, id), store::find_record(list, id)) << id;
  }
}

TEST(StayIndexesTest, BookingsAreGroupedByGuestAndRoom) {
  const json::array bookings{
      booking("b1", "c1", {"r1"}, "checked-out", "2026-03-01T09:00:00.000Z"),
      booking("b2", "c2", {"r1", "r2"}, "checked-in", "2026-03-05T09:00:00.000Z"), "not a record",
      booking("b3", "c1", {"r2"}, "checked-in", "not a date"),
      booking("b4", "c1", {"r1"}, "advance", "2026-03-05T09:00:00.000Z")};
  const auto visits = visits_by_guest(bookings);
  ASSERT_TRUE(visits.contains("c1"));
  EXPECT_EQ(visits.at("c1").bookings, (std::vector<std::size_t>{0, 3, 4}));
  EXPECT_EQ(visits.at("c1").latest, 1772701200000);  // b4's date; b3's is unreadable

  const auto rooms = bookings_by_room(bookings);
  EXPECT_EQ(rooms.at("r1").holder, 1u);
  EXPECT_EQ(rooms.at("r1").last, 1u) << "b4 ties with b2: the first of equals";
  EXPECT_EQ(rooms.at("r2").holder, 1u) << "the first checked-in booking holds the room";
  EXPECT_EQ(rooms.at("r2").last, 1u) << "an unreadable date is never the latest";
  EXPECT_FALSE(rooms.contains("r3"));
}

// Each read is called once to build its lookups, then the list is changed
// in a way that moves every record: the next answer follows the change.
TEST_F(FrontOfficeTest, ReadsFollowEveryChangeToTheLists) {
  seed({{"rooms", json::array{room("r1", "101", "1st Floor", "1", "occupied")}},
        {"customers", json::array{customer("c1", "Asha Rao", "9876543210"),
                                  customer("c2", "Ravi Kumar", "9123456780")}},
        {"bookings",
         json::array{booking("b1", "c1", {"r1"}, "checked-in", "2026-03-10T09:00:00.000Z")}}});
  const auto grid_booking = [&] { return ok("reception_grid").at("rooms").at(0).at("bookingId"); };
  const auto visits_of = [&](const char* id) {
    return ok("guest_detail", {{"id", id}}).at("visits");
  };
  EXPECT_EQ(grid_booking(), "b1");
  EXPECT_EQ(visits_of("c2"), 0);

  seed({{"customers", json::array{customer("c2", "Ravi Kumar", "9123456780"),
                                  customer("c1", "Asha Rao", "9876543210")}},
        {"bookings",
         json::array{booking("b0", "c2", {"r9"}, "checked-out", "2026-03-01T09:00:00.000Z"),
                     booking("b1", "c1", {"r1"}, "checked-out", "2026-03-10T09:00:00.000Z"),
                     booking("b2", "c2", {"r1"}, "checked-in", "2026-03-12T09:00:00.000Z")}}});
  EXPECT_EQ(grid_booking(), "b2");
  EXPECT_EQ(visits_of("c2"), 2);
  EXPECT_EQ(ok("guest_detail", {{"id", "c1"}}).at("guest").at("name"), "Asha Rao");
  EXPECT_EQ(ok("guests_list", {{"search", "ravi"}}).at("guests").at(0).at("visits"), 2);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
