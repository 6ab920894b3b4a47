/*
 * Reports how far the booking counter has moved from the number of bookings on file, and checks a
 * value typed in to replace it. Both entry points only read the document: the override hands back
 * the old and new values, and nothing is stored here. Its lower bound comes from scanning the ids
 * of live and voided bookings for the highest serial carrying today's local date.
 */
#include "core/frontoffice/maintenance/maintenance_counter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/voided_booking.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

std::string whole(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", number);
  return text;
}

// The serial of an id "yymmdd-INITIALS-nnnn" made on `day` (yymmdd).
std::optional<double> serial_issued_on(std::string_view id, std::string_view day) {
  // For day "260305", "260305-AB-0042" gives 42. The length test comes first so that id[6] exists.
  if (id.size() < 8 || id.substr(0, 6) != day || id[6] != '-') return std::nullopt;
  const auto dash = id.rfind('-');
  // A single dash ("260305-0042") or nothing after the last dash yields no serial.
  if (dash == 6 || dash + 1 >= id.size()) return std::nullopt;
  const auto digits = id.substr(dash + 1);
  for (char c : digits)
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
  return std::stod(std::string(digits));
}

// Zero when no id was made today, which leaves the override no lower bound beyond being
// non-negative.
double highest_serial_today(const json::object& document, std::int64_t now_ms) {
  const auto today = Clock::to_local(now_ms);
  char day[8];
  std::snprintf(day, sizeof day, "%02d%02d%02d", today.year % 100, today.month, today.day);
  double highest = 0;
  const auto consider = [&](std::string_view id) {
    if (const auto serial = serial_issued_on(id, day)) highest = std::max(highest, *serial);
  };
  for (const auto& entry : record_list(document, key::kBookings))
    if (const auto* booking = entry.if_object()) consider(record_id(*booking));
  // A deleted booking's serial still counts as used, so the voided register is scanned too.
  for (const auto& entry : record_list(document, key::kVoidedBookings))
    if (const auto* voided = entry.if_object())
      consider(text_or_empty(*voided, voided_field::kBookingId));
  return highest;
}

}  // namespace

json::object booking_counter_status(const json::object& document) {
  const double counter = counter_value(find_field(document, key::kBookingCounter));
  const double on_file = static_cast<double>(record_list(document, key::kBookings).size());
  // Counter 120 with 112 bookings gives "+8", a significant gap; a drift of exactly 5 either way
  // still looks normal.
  const double drift = counter - on_file;
  return {{"counter", number_value(counter)},
          {"nextReceipt", "#" + whole(counter + 1)},
          {"bookingsOnFile", number_value(on_file)},
          {"drift", number_value(drift)},
          {"driftText", (drift > 0 ? "+" : "") + whole(drift)},
          {"verdict", std::abs(drift) > 5 ? "Significant gap" : "Looks normal"}};
}

CounterOverride booking_counter_override(const json::object& document, const json::value& value,
                                         std::int64_t now_ms) {
  // The sign is tested before the floor, so -0.5 is refused and 12.9 becomes 12.
  const auto number = number_of(value);
  if (!number || !std::isfinite(*number) || *number < 0) refuse("Enter a non-negative integer");
  limits::require_within(*number, limits::kCounter);
  const double to = std::floor(*number);
  const double issued = highest_serial_today(document, now_ms);
  // Equality passes: with 42 issued, 41 is refused, while 42 is accepted and makes the next
  // receipt #43.
  if (to < issued) {
    refuse("Receipt #" + whole(issued) +
           " was already issued today — the counter cannot be set below " + whole(issued));
  }
  return {counter_value(find_field(document, key::kBookingCounter)), to};
}

}  // namespace roomvale::frontoffice
