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

}  // namespace roomvale
