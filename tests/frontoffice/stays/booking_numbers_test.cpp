// Booking identifiers, their display form and the counter behind them.
#include "core/frontoffice/stays/booking_numbers.hpp"

#include <gtest/gtest.h>

#include "core/common/clock.hpp"
#include "core/store/records/document_keys.hpp"
#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Noon keeps clear of the day's edges: in a zone ahead of UTC, local midnight still falls on the
// previous UTC date.
std::string iso_local(int year, int month, int day) {
  return Clock::iso_utc(Clock::from_local({year, month, day, 12, 0, 0, 0}));
}

class BookingNumbersTest : public FrontOfficeTest {};

// The initials are the upper-cased first letters of the words; "&" and a word starting with "É"
// add nothing, and a missing or blank name gives HTL. Four digits is a minimum width, so 10000
// stays whole. Zero, negative and unreadable serials become 1, while the text "12" counts as 12.
TEST_F(BookingNumbersTest, IdentifiersCarryTheDateInitialsAndPaddedSerial) {
  const std::string march_5 = iso_local(2026, 3, 5);
  struct Case {
    json::value serial;
    std::optional<std::string> hotel;
    std::string expected;
  };
  const Case cases[] = {
      {42, "Hotel Sea Breeze Palace", "260305-HSBP-0042"},
      {42, std::nullopt, "260305-HTL-0042"},
      {7, "the royal inn & suites", "260305-TRIS-0007"},
      {7, "   ", "260305-HTL-0007"},
      {7, "ÉCOLE hotel", "260305-H-0007"},
      {10000, "Hotel", "260305-H-10000"},
      {0, "Hotel", "260305-H-0001"},
      {-5, "Hotel", "260305-H-0001"},
      {"12", "Hotel", "260305-H-0012"},
      {"abc", "Hotel", "260305-H-0001"},
  };
  for (const auto& c : cases) {
    json::object args{{"serial", c.serial}, {"at", march_5}};
    if (c.hotel) args["hotelName"] = *c.hotel;
    EXPECT_EQ(ok("booking_id_format", args).as_string(), c.expected) << json::serialize(c.serial);
  }
  // Without a date the identifier is made today (the test clock: 14 March 2026).
  EXPECT_EQ(ok("booking_id_format", {{"serial", 3}}), "260314-HTL-0003");
  // A date that is given but unreadable is refused; only a missing one means today.
  EXPECT_EQ(call("booking_id_format", {{"serial", 3}, {"at", "yesterday"}}).kind,
            ErrorKind::Invalid);
}

// An id already in the date-initials-serial form is kept as it is, even in lower case and without
// padding. From others the digits are joined: "26030-X-1" has only five digits in front, so it
// yields 260301, and an id without digits yields 1. The 22-digit case exceeds 64 bits and must
// still come out in full.
TEST_F(BookingNumbersTest, LegacyIdsAreNormalisedFromTheirDigitsAndBookingDate) {
  const std::string april_5 = iso_local(2024, 4, 5);
  struct Case {
    json::object booking;
    std::string expected;
  };
  const Case cases[] = {
      {{{"id", "260305-HSBP-0042"}}, "260305-HSBP-0042"},
      {{{"id", "260305-hsbp-7"}, {"bookingDate", april_5}}, "260305-hsbp-7"},
      {{{"id", "B-57"}, {"bookingDate", april_5}}, "240405-HTL-0057"},
      {{{"id", "legacy"}, {"bookingDate", april_5}}, "240405-HTL-0001"},
      {{{"id", "1712345678901234567890"}, {"bookingDate", april_5}},
       "240405-HTL-1712345678901234567890"},
      {{{"id", "26030-X-1"}, {"bookingDate", april_5}}, "240405-HTL-260301"},
      // No or an unreadable booking date: made today, never "NaNNaNNaN".
      {{{"id", "B-57"}}, "260314-HTL-0057"},
      {{{"id", "B-57"}, {"bookingDate", "not a date"}}, "260314-HTL-0057"},
      {{{"id", "B-57"}, {"bookingDate", 17}}, "260314-HTL-0057"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ok("booking_id_normalise", {{"booking", c.booking}}).as_string(), c.expected)
        << json::serialize(c.booking);
  }
}

TEST_F(BookingNumbersTest, ThePreviewIsWhatTheNextDrawAnswers) {
  ok("company_details_save",
     {{"name", "Hotel Sea Breeze"}, {"phone", ""}, {"address", ""}, {"gstn", ""}});
  // A fraction and a numeric text both count as 41. The counter is seeded again for each round
  // because the draw at the end moves it on.
  for (const json::value& counter : {json::value(41.9), json::value("41"), json::value(41)}) {
    seed({{"bookingCounter", counter}});
    const auto preview = ok("booking_number_preview").as_object();
    EXPECT_EQ(preview.at("serial"), 42) << json::serialize(counter);
    EXPECT_EQ(preview.at("number"), "260314-HSB-0042");
    EXPECT_EQ(store_->read("bookingCounter"), counter);  // reading draws nothing
    const auto drawn = store_->draw_booking_number();
    EXPECT_EQ(drawn.number, preview.at("number").as_string());
    EXPECT_EQ(drawn.serial, 42);
  }
  // A negative counter is treated as if nothing had been drawn, so the next serial is 1 and not
  // -3.
  seed({{"bookingCounter", -4}});
  EXPECT_EQ(ok("booking_number_preview").at("serial"), 1);
}

// Drawing inside a write stores nothing by itself: the new counter goes into set, and reaches the
// store only if the write returns it.
TEST_F(BookingNumbersTest, ASerialDrawnInsideAWriteLandsWithThatWrite) {
  seed({{"bookingCounter", 9}});
  const auto failing = [](const json::object& current) -> store::DataStore::Change {
    json::object set;
    draw_booking_serial(current, set, Clock::now_ms());
    // Thrown after the draw, so set is dropped together with the counter value it holds.
    throw CommandError(ErrorKind::Failed, "the booking could not be written");
  };
  EXPECT_THROW(store_->write(failing), CommandError);
  EXPECT_EQ(store_->read("bookingCounter"), 9);  // nothing to roll back

  // Booking and counter travel in one change, so a number cannot be used without being counted.
  // From 9 the draw gives 10, seen in both the counter and the id.
  store_->write([](const json::object& current) {
    json::object set;
    const auto drawn = draw_booking_serial(current, set, Clock::now_ms());
    set["bookings"] = json::array{json::object{{"id", drawn.number}}};
    return store::DataStore::Change{std::move(set), nullptr};
  });
  EXPECT_EQ(store_->read("bookingCounter"), 10);
  EXPECT_EQ(stored("bookings").at(0).at("id"), "260314-HTL-0010");
  EXPECT_EQ(db_document().at("bookingCounter"), 10);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
