/*
 * Turns a booking's stored dates and room ids into display text. The dates pass through
 * Clock::to_local before formatting, so the day shown is the local one. Room ids are resolved
 * through a CatalogueIndex, which the document overload builds for itself.
 */
#include "core/frontoffice/stay_text.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/store/document/booking.hpp"
#include "core/store/document/catalogue.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/record_list.hpp"

namespace roomvale::frontoffice {

using namespace store;

std::optional<std::string> stay_short_date(const boost::json::object& booking,
                                           std::string_view field) {
  const auto ms = booking_instant(booking, field);
  if (!ms) return std::nullopt;
  return short_date_text(Clock::to_local(*ms));
}

std::optional<std::string> stay_numeric_date(const boost::json::object& booking,
                                             std::string_view field) {
  const auto ms = booking_instant(booking, field);
  if (!ms) return std::nullopt;
  const auto day = Clock::to_local(*ms);
  // The usual dd-mm-yyyy text takes 10 characters and a terminator; snprintf cuts anything longer
  // to the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day.day, day.month, day.year);
  return text;
}

std::string long_date_text(std::int64_t ms) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  const auto day = Clock::to_local(ms);
  char text[8];
  std::snprintf(text, sizeof text, "%02d ", day.day);
  // The month is clamped before it becomes an index, so an out-of-range value cannot read outside
  // the table; month 3 picks entry 2, "March".
  return text + std::string(kMonths[std::clamp(day.month, 1, 12) - 1]) + " " +
         std::to_string(day.year);
}

std::string stay_room_numbers(const boost::json::object& document,
                              const boost::json::object& booking) {
  // Indexes the whole catalogue for one booking; a loop over many bookings does less work by
  // building one CatalogueIndex and calling the other overload.
  return stay_room_numbers(CatalogueIndex(document), booking);
}

std::string stay_room_numbers(const CatalogueIndex& catalogue, const boost::json::object& booking) {
  std::string numbers;
  for (const auto& room_id : booking_room_ids(booking)) {
    const auto* room = catalogue.room(room_id);
    if (room == nullptr) continue;
    // Testing the text so far, not the loop position, avoids a leading comma when the first room
    // no longer exists.
    if (!numbers.empty()) numbers += ", ";
    numbers += room_number(*room);
  }
  return numbers;
}

}  // namespace roomvale::frontoffice
