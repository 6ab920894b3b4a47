/*
 * Tests the parts that make up a serial number: the initials taken from a hotel name, the company
 * name found in a document, and the final text of date, initials, number and suffix. Each part is
 * checked on its own with fixed input. The last test changes the time zone of the whole process
 * and puts it back before it ends.
 */
#include "core/store/serial_numbers.hpp"

#include <gtest/gtest.h>

#include <boost/json/object.hpp>
#include <cstdlib>
#include <ctime>

#include "core/common/clock.hpp"

namespace roomvale::store {
namespace {

TEST(HotelInitials, TakeTheFirstLetterOrDigitOfEachWord) {
  // A word that starts with a letter outside ASCII is skipped whole, so "ÉCOLE hotel" gives H and
  // not CH. Capitalising can yield two letters, as ß gives SS. At most six characters are kept,
  // and HTL stands in when no word yields one.
  const std::pair<const char*, const char*> cases[] = {
      {"Hotel Sea Breeze Palace", "HSBP"},
      {"the royal inn & suites", "TRIS"},
      {"", "HTL"},
      {"    ", "HTL"},
      {"& * !", "HTL"},
      {"ÉCOLE hotel", "H"},
      {"  Grand\t\n7 Seas\u00A0Resort  ", "G7SR"},  // tabs, new lines, no-break space
      {"a b c d e f g h", "ABCDEF"},
      {"ßeach ıce ﬁne", "SSIFI"},  // letters whose capitals are ASCII
      {"日本 Hotel", "H"},
      {"\xFF\xFE broken", "B"},  // malformed UTF-8 is no letter
  };
  for (const auto& [name, initials] : cases) EXPECT_EQ(hotel_initials(name), initials) << name;
}

TEST(HotelInitials, ComeFromTheCompanyName) {
  namespace json = boost::json;
  EXPECT_EQ(company_name({{"companyDetails", json::object{{"name", "Sea View"}}}}), "Sea View");
  // A null, a name that is not text and a missing entry all read as an empty name, for which the
  // test above expects HTL.
  EXPECT_EQ(company_name({{"companyDetails", nullptr}}), "");
  EXPECT_EQ(company_name({{"companyDetails", json::object{{"name", 5}}}}), "");
  EXPECT_EQ(company_name({}), "");
}

TEST(SerialNumber, IsTheLocalDateTheInitialsAndAPaddedSerial) {
  const char* old_tz = std::getenv("TZ");
  const bool had_tz = old_tz != nullptr;
  // Copied, because setenv may invalidate the pointer getenv returned.
  const std::string saved_tz = had_tz ? old_tz : "";
  ::setenv("TZ", "Asia/Kolkata", 1);
  ::tzset();
  // 2025-03-13 20:00 UTC is already 14 March in India.
  const std::int64_t when = Clock::from_local({2025, 3, 14, 1, 30, 0, 0});
  struct Case {
    double serial;
    const char* suffix;
    const char* expected;
  };
  // Four digits are a minimum width, so 10000 keeps all five. Zero, negative and infinite serials
  // count as 1.
  const Case cases[] = {
      {42, "-R", "250314-HSV-0042-R"},    {42, "", "250314-HSV-0042"},
      {9999, "", "250314-HSV-9999"},      {10000, "-R", "250314-HSV-10000-R"},
      {0, "", "250314-HSV-0001"},         {-7, "", "250314-HSV-0001"},
      {1.0 / 0.0, "", "250314-HSV-0001"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_serial_number(c.serial, when, "HSV", c.suffix), c.expected) << c.serial;
  }
  // Two hours before 01:30 is 23:30 on the previous local day, so the date part moves back to 13
  // March.
  EXPECT_EQ(format_serial_number(1, when - 2 * 3600 * 1000, "HSV"), "250313-HSV-0001");
  // The checks above use EXPECT, so a failed one still lets control reach this restore.
  had_tz ? ::setenv("TZ", saved_tz.c_str(), 1) : ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace roomvale::store
