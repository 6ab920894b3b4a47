// The registration form's pure rules: typed input, the status of a saved
// booking, night counts and the ID scan check.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <fstream>
#include <sstream>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/registration/registration_input.hpp"
#include "core/frontoffice/registration/registration_save.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;

// Loads the shared input vectors afresh on each call. The open is not checked: a missing file
// leaves the text empty, and json::parse then throws, so the calling test fails there instead of
// running on no cases.
json::object vectors() {
  std::ifstream file(std::string(ROOMVALE_VECTORS_DIR) + "/registration_input.json");
  std::stringstream text;
  text << file.rdbuf();
  return json::parse(text.str()).as_object();
}

// Copies a required string field out of a vector entry; at() throws if the key is absent, so a
// misspelt key cannot pass as an empty string.
std::string text(const json::value& value, const char* key) {
  return std::string(value.at(key).as_string());
}

TEST(RegistrationRulesTest, TypedInputIsCleanedAsTheSharedVectorsSay) {
  const auto cases = vectors();
  // The first element names std::pair so that the two braced ones after it can convert to the same
  // type. A cleaner added here must therefore have the same signature as clean_phone.
  for (const auto& [field, clean] : {std::pair{"phone", &clean_phone},
                                     {"pincode", &clean_pincode},
                                     {"vehicleNo", &clean_vehicle_no}}) {
    // An empty list would let the inner loop pass without checking anything.
    ASSERT_FALSE(cases.at(field).as_array().empty());
    for (const auto& entry : cases.at(field).as_array()) {
      EXPECT_EQ(clean(text(entry, "typed")), text(entry, "clean"))
          << field << ": " << json::serialize(entry);
    }
  }
  // ID numbers have their own loop because their cleaning also depends on the ID type, which makes
  // it a two-argument call.
  for (const auto& entry : cases.at("idNumber").as_array()) {
    EXPECT_EQ(clean_id_number(text(entry, "type"), text(entry, "typed")), text(entry, "clean"))
        << json::serialize(entry);
  }
  // Each é takes two bytes in UTF-8, so a limit counted in bytes would keep about half as many
  // letters and could split one.
  EXPECT_EQ(clean_vehicle_no("ééééééééééééééé"), "ééééééééééééé") << "cut by characters, not bytes";
}

// A stored checked-out status outlasts whatever the form says. Otherwise a form outside advance
// mode gives checked-in, and an advance-mode form gives it only when the arrival is due and rooms
// are chosen; with either one lacking it stays an advance.
TEST(RegistrationRulesTest, StatusFollowsModeArrivalAndRooms) {
  struct Case {
    std::string_view stored;
    bool advance_mode, due, rooms;
    std::string_view status;
  } const cases[] = {
      {"", false, false, true, "checked-in"},
      {"", true, true, false, "advance"},
      {"", true, false, true, "advance"},
      {"", true, true, true, "checked-in"},
      {"advance", false, false, true, "checked-in"},
      {"checked-out", false, true, true, "checked-out"},
      {"checked-out", true, false, false, "checked-out"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registration_status(c.stored, c.advance_mode, c.due, c.rooms), c.status)
        << c.stored << " advance=" << c.advance_mode << " due=" << c.due << " rooms=" << c.rooms;
  }
}

// A started day counts as a whole night: 14:00 to 11:00 next day is 21 hours and one night, while
// 15:00 makes it 25 hours and two. With a blank arrival time read as 12:00, leaving at 12:01 two
// days later just passes 48 hours and gives three.
TEST(RegistrationRulesTest, NightsCountPartDaysUpAndBlankTimesAsNoonAndEleven) {
  struct Case {
    const char *in_date, *in_time, *out_date, *out_time;
    double nights;
  } const cases[] = {
      {"2026-03-05", "14:00", "2026-03-06", "11:00", 1},
      {"2026-03-05", "14:00", "2026-03-06", "15:00", 2},
      {"2026-03-05", "", "2026-03-07", "", 2},  // 12:00 → 11:00: under two days
      {"2026-03-05", "", "2026-03-07", "12:01", 3},
      {"2026-03-05", "14:00", "2026-03-04", "11:00", 1},  // backwards still bills one
  };
  for (const auto& c : cases) {
    RegistrationForm form;
    form.arrival_date = c.in_date;
    form.arrival_time = c.in_time;
    form.check_out_date = c.out_date;
    form.check_out_time = c.out_time;
    EXPECT_EQ(form_nights(form_instants(form)), c.nights) << c.in_date << " " << c.out_time;
  }
  // The check-out date is valid, so the throw can only come from 30 February, which must be
  // refused and not rolled over into March.
  RegistrationForm bad;
  bad.arrival_date = "2026-02-30";
  bad.check_out_date = "2026-03-01";
  EXPECT_THROW(form_instants(bad), CommandError);

  // Instants are in milliseconds, which is why the last case shifts them by multiples of 3600000.
  // Equal instants still give one night.
  const auto noon = [](int day) { return Clock::from_local({2026, 3, day, 12, 0, 0, 0}); };
  EXPECT_EQ(receipt_nights(noon(5), noon(5)), 1);
  EXPECT_EQ(receipt_nights(noon(5), noon(8)), 3);
  EXPECT_EQ(receipt_nights(noon(5) + 2 * 3600000, noon(6) - 3600000), 1);  // 21 h rounds to 1
}

// check_id_scan returns normally for an accepted scan and throws CommandError for a refused one,
// so one loop covers both outcomes.
TEST(RegistrationRulesTest, AnIdScanIsASmallEnoughImageDataUrl) {
  const std::string unsupported =
      "Unsupported image type — please upload a JPEG, PNG, WebP, or GIF";
  const std::string too_large = "Image is too large (max 5 MB)";
  // The division comes first and drops the remainder: 5242880 / 3 * 4 gives 6990504 characters,
  // which decode to 5242878 bytes, two under the limit. Four more characters add three bytes and
  // go one over.
  const std::string limit_payload(5 * 1024 * 1024 / 3 * 4, 'A');  // just under 5 MB decoded
  struct Case {
    std::string url;
    std::string refusal;  // "" = accepted
  } const cases[] = {
      {"", ""},
      {"data:image/png;base64,iVBORw0KGgo=", ""},
      {"data:image/jpeg;base64,/9j/4AAQ", ""},
      {"data:image/webp;base64,UklGRg==", ""},
      {"data:image/gif;base64,R0lGODlh", ""},
      {"data:image/svg+xml;base64,PHN2Zz4=", unsupported},
      {"data:application/pdf;base64,JVBERi0=", unsupported},
      {"data:image/png,rawbytes", unsupported},
      {"data:image/png;base64,not base64!", unsupported},
      {"https://example.org/id.png", unsupported},
      {"data:image/png;base64," + limit_payload, ""},
      {"data:image/png;base64," + limit_payload + "AAAA", too_large},
  };
  for (const auto& c : cases) {
    // The trace is cut to 40 characters because the size cases are millions of characters long.
    SCOPED_TRACE(c.url.substr(0, 40));
    try {
      check_id_scan(c.url);
      // Reached only when nothing was thrown, so a case that should have been refused fails here
      // by its non-empty refusal text.
      EXPECT_EQ(c.refusal, "");
    } catch (const CommandError& e) {
      EXPECT_EQ(e.what(), c.refusal);
      EXPECT_EQ(e.kind(), ErrorKind::Invalid);
    }
  }
}

}  // namespace
}  // namespace roomvale::frontoffice
