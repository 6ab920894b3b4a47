/*
 * Reads dates and clock times typed as text and writes instants back as text, all in local time
 * through Clock. calendar_day does the strict parsing; read_calendar_date and typed_calendar_date
 * add the year window and differ in how they report a bad date. local_instant joins a date and a
 * time into one instant.
 */
#include "core/common/date_text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "core/common/refuse.hpp"

namespace roomvale {

std::string short_date_text(const LocalDateTime& day) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Clamped so that a month outside 1 to 12 cannot index past the table.
  const std::string_view month = kMonths[std::clamp(day.month, 1, 12) - 1];
  return (day.day < 10 ? "0" : "") + std::to_string(day.day) + ' ' + std::string(month) + ' ' +
         std::to_string(day.year);
}

namespace {

bool in_date_window(const LocalDateTime& day) {
  return day.year >= kFirstYear && day.year <= kLastYear;
}

}  // namespace

std::optional<LocalDateTime> calendar_day(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&text](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (const char c : text.substr(from, count)) {
      // Digits only, so signs and spaces are refused; the length check has already fixed four
      // digits for the year and two each for month and day.
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day) return std::nullopt;
  // from_local carries a day past the month's end into the next month.
  const LocalDateTime noon = Clock::to_local(Clock::from_local({*year, *month, *day, 12, 0, 0, 0}));
  // 2026-02-30 comes back as 2 March, so the month differs and the text is refused. Noon keeps the
  // day steady where a daylight saving change moves the hours around midnight.
  if (noon.year != *year || noon.month != *month || noon.day != *day) return std::nullopt;
  return noon;
}

std::optional<LocalDateTime> read_calendar_date(std::string_view text) {
  auto day = calendar_day(text);
  if (!day || !in_date_window(*day)) return std::nullopt;
  return day;
}

LocalDateTime typed_calendar_date(std::string_view text) {
  const auto day = calendar_day(text);
  // The reads of *day below rely on refuse not returning.
  if (!day) refuse("Dates must be given as yyyy-MM-dd");
  if (!in_date_window(*day)) refuse(kDateWindowRefusal);
  return *day;
}

std::string long_date_text(std::int64_t ms) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  const auto day = Clock::to_local(ms);
  char text[8];
  std::snprintf(text, sizeof text, "%02d ", day.day);
  return text + std::string(kMonths[std::clamp(day.month, 1, 12) - 1]) + " " +
         std::to_string(day.year);
}

std::optional<std::pair<int, int>> read_clock(std::string_view typed) {
  // Both hour digits are required: 09:05 gives 9 and 5, while 9:05 fails on length and 24:00 on
  // the range check further down.
  if (typed.size() != 5 || typed[2] != ':') return std::nullopt;
  for (const std::size_t at : {0u, 1u, 3u, 4u}) {
    if (typed[at] < '0' || typed[at] > '9') return std::nullopt;
  }
  const int hour = (typed[0] - '0') * 10 + (typed[1] - '0');
  const int minute = (typed[3] - '0') * 10 + (typed[4] - '0');
  if (hour > 23 || minute > 59) return std::nullopt;
  return std::pair{hour, minute};
}

std::optional<std::int64_t> local_instant(std::string_view date, std::string_view time) {
  auto day = read_calendar_date(date);
  const auto clock = read_clock(time);
  if (!day || !clock) return std::nullopt;
  // The parsed day stands at noon, so its time fields are overwritten before the conversion.
  day->hour = clock->first;
  day->minute = clock->second;
  day->second = 0;
  day->millisecond = 0;
  return Clock::from_local(*day);
}

std::string local_clock_text(std::int64_t ms) {
  const auto local = Clock::to_local(ms);
  const auto two = [](int n) {
    // The braces make a string of these two characters, so 7 becomes 07; with parentheses the
    // first would be taken as a repeat count.
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
  };
  return two(local.hour) + ":" + two(local.minute);
}

}  // namespace roomvale
