/*
 * Parses from left to right with one shared position, which the small readers advance as they
 * accept characters. The date is checked first and turned into a day count by arithmetic. What
 * follows the time then decides whether the clock converts it as local time or an offset is
 * applied here. Leftover characters make the whole text invalid.
 */
#include "core/store/records/iso_instant.hpp"

#include "core/common/clock.hpp"

namespace roomvale::store {
namespace {

// Reads exactly `count` digits at `pos`, advancing it.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char ch = text[pos + i];
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  // The position moves only after all digits were accepted, so a failed read leaves it where it
  // was.
  pos += count;
  return value;
}

// On a mismatch nothing is consumed, which lets callers use it to test for optional parts.
bool expect(std::string_view text, std::size_t& pos, char ch) {
  if (pos >= text.size() || text[pos] != ch) return false;
  ++pos;
  return true;
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t year, int month, int day) {
  // Years are counted from March, so the leap day falls at the end and January and February belong
  // to the year before.
  year -= month <= 2 ? 1 : 0;
  // Division truncates towards zero; subtracting 399 first rounds negative years down, so year -1
  // lands in era -1.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  // March is month 0 here: 1 April gives (153 * 1 + 2) / 5 = 31, the days of March.
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace

std::optional<std::int64_t> parse_iso_instant(std::string_view text) {
  std::size_t pos = 0;
  const auto year = digits(text, pos, 4);
  if (!year || !expect(text, pos, '-')) return std::nullopt;
  const auto month = digits(text, pos, 2);
  if (!month || !expect(text, pos, '-')) return std::nullopt;
  const auto day = digits(text, pos, 2);
  if (!day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
  const std::int64_t date_ms = days_from_civil(*year, *month, *day) * 86'400'000;
  // A bare date ends here as midnight UTC, unlike a date with a time but no zone, which is read as
  // local.
  if (pos == text.size()) return date_ms;

  if (!expect(text, pos, 'T')) return std::nullopt;
  const auto hour = digits(text, pos, 2);
  if (!hour || !expect(text, pos, ':')) return std::nullopt;
  const auto minute = digits(text, pos, 2);
  if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
  int second = 0;
  int millisecond = 0;
  if (expect(text, pos, ':')) {
    const auto sec = digits(text, pos, 2);
    if (!sec || *sec > 59) return std::nullopt;
    second = *sec;
    if (expect(text, pos, '.')) {
      // Any number of fraction digits; only milliseconds count.
      int place = 100;
      const std::size_t start = pos;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        millisecond += (text[pos] - '0') * place;
        // After three digits the place becomes 0, so ".1239" gives 123 while ".5" gives 500.
        place /= 10;
        ++pos;
      }
      if (pos == start) return std::nullopt;
    }
  }
  const std::int64_t time_ms = ((*hour * 60LL + *minute) * 60 + second) * 1000 + millisecond;

  if (pos == text.size()) {
    return Clock::from_local({*year, *month, *day, *hour, *minute, second, millisecond});
  }
  if (expect(text, pos, 'Z')) {
    if (pos != text.size()) return std::nullopt;
    return date_ms + time_ms;
  }
  // The end of the text was handled above, so there is a character to read at this position.
  const char sign = text[pos];
  if (sign != '+' && sign != '-') return std::nullopt;
  ++pos;
  const auto offset_hours = digits(text, pos, 2);
  if (!offset_hours) return std::nullopt;
  // The result is ignored because the colon is optional: "+0530" reads like "+05:30".
  expect(text, pos, ':');
  const auto offset_minutes = digits(text, pos, 2);
  if (!offset_minutes || pos != text.size()) return std::nullopt;
  const std::int64_t offset_ms = (*offset_hours * 60LL + *offset_minutes) * 60'000;
  // A zone ahead of UTC is subtracted: 10:00+05:30 is 04:30 UTC.
  return date_ms + time_ms - (sign == '+' ? offset_ms : -offset_ms);
}

}  // namespace roomvale::store
