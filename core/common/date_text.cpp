#include "core/common/date_text.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace roomvale {

std::string short_date_text(const LocalDateTime& day) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::string_view month = kMonths[std::clamp(day.month, 1, 12) - 1];
  return (day.day < 10 ? "0" : "") + std::to_string(day.day) + ' ' + std::string(month) + ' ' +
         std::to_string(day.year);
}

std::optional<LocalDateTime> read_local_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&text](std::size_t from, std::size_t count) -> std::optional<int> {
    int value = 0;
    for (const char c : text.substr(from, count)) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    return value;
  };
  const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
  if (!year || !month || !day) return std::nullopt;
  // from_local carries a day past the month's end into the next month.
  const LocalDateTime noon = Clock::to_local(Clock::from_local({*year, *month, *day, 12, 0, 0, 0}));
  if (noon.year != *year || noon.month != *month || noon.day != *day) return std::nullopt;
  return noon;
}

}  // namespace roomvale
