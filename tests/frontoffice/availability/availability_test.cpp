// The availability chart: rooms of each type still free night by night.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/common/clock.hpp"
#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Noon of a March 2026 day, as stored.
std::string march(int day) {
  // Local noon keeps the stored UTC time on the same calendar day for time zones less than twelve
  // hours from UTC; a time near midnight could slip to the neighbouring date.
  return Clock::iso_utc(Clock::from_local({2026, 3, day, 12, 0, 0, 0}));
}

json::object stay(const char* id, json::array rooms, const char* status, int in, int out) {
  auto record = booking(id, "c1", std::move(rooms), status, march(in).c_str());
  record["checkInDate"] = march(in);
  record["checkOutDate"] = march(out);
  return record;
}

using AvailabilityTest = FrontOfficeTest;

TEST_F(AvailabilityTest, EachNightCountsStaysInHouseAndReservationsAgainstTheirType) {
  // Today is 14 March 2026.
  auto by_type = stay("b3", json::array(), "advance", 15, 17);
  // This reservation names no rooms, only a type and a count, so it must be charged to t1 as two
  // rooms a night.
  by_type["roomTypeId"] = "t1";
  by_type["roomCount"] = 2;
  seed({{"roomTypes", json::array{{{"id", "t1"}, {"name", "Deluxe"}, {"price", 2500}},
                                  {{"id", "t2"}, {"name", "Suite"}, {"price", 5000}},
                                  {{"id", "t3"}, {"name", "Dorm"}, {"price", 500}}}},
        {"rooms", json::array{room("r1", "101", "1st", "t1", "occupied"),
                              room("r2", "102", "1st", "t1", "available"),
                              room("r3", "201", "2nd", "t2", "occupied")}},
        {"bookings", json::array{stay("b1", {"r1"}, "checked-in", 13, 16),
                                 stay("b2", {"r3"}, "checked-in", 1, 5),  // overstays
                                 by_type, stay("b4", {"r2"}, "advance", 18, 19),
                                 stay("b5", {"r2"}, "checked-out", 10, 20)}}});
  const auto chart = ok("availability_chart", {{"from", "2026-03-14"}, {"days", 6}});
  EXPECT_EQ(chart.at("dates"), (json::array{"2026-03-14", "2026-03-15", "2026-03-16", "2026-03-17",
                                            "2026-03-18", "2026-03-19"}));
  // For t1, b1 holds r1 on the nights of the 14th and 15th and b3 takes two rooms on the 15th and
  // 16th, so the 15th gives 2 - 1 - 2 = -1: overbooking shows as a negative number. The departure
  // day is free again, b4 takes only the 18th, and the checked-out b5 counts for nothing. For t2,
  // b2 was due out on the 5th but is still in house, so it holds r3 tonight and no later night.
  EXPECT_EQ(chart.at("types"), json::parse(R"([
      {"roomTypeId": "t1", "name": "Deluxe", "rooms": 2, "free": [1, -1, 0, 2, 1, 2]},
      {"roomTypeId": "t2", "name": "Suite", "rooms": 1, "free": [0, 1, 1, 1, 1, 1]},
      {"roomTypeId": "t3", "name": "Dorm", "rooms": 0, "free": [0, 0, 0, 0, 0, 0]}])"));
  // Without "days" the window is two weeks.
  EXPECT_EQ(ok("availability_chart", {{"from", "2026-03-14"}}).at("dates").as_array().size(), 14u);
}

TEST_F(AvailabilityTest, TheWindowIsADayToNineWeeksFromARealDay) {
  const struct {
    json::object args;
    const char* refusal;
  } cases[] = {
      {{{"from", "2026-03-14"}, {"days", 0}}, "Show 1 to 62 days"},
      {{{"from", "2026-03-14"}, {"days", 63}}, "Show 1 to 62 days"},
      {{{"from", "2026-03-14"}, {"days", 2.5}}, "Show 1 to 62 days"},
      {{{"from", "2026-02-30"}}, "Dates must be given as yyyy-MM-dd"},
  };
  // 30 February has the right shape but is no real day, and it gets the same refusal as a badly
  // written date.
  for (const auto& c : cases) EXPECT_EQ(call("availability_chart", c.args).error, c.refusal);
  EXPECT_EQ(ok("availability_chart", {{"from", "2026-03-14"}, {"days", 62}})
                .at("dates")
                .as_array()
                .size(),
            62u);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
