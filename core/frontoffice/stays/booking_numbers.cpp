/*
 * Makes the booking references that are shown and printed, and draws the serials behind them.
 * normalise_booking_id keeps an id that already has the formatted shape and otherwise rebuilds one
 * from its digits and date. Drawing and previewing both ask store::next_number, but only drawing
 * puts the new counter into the caller's change set.
 */
#include "core/frontoffice/stays/booking_numbers.hpp"

#include <cctype>

#include "core/store/records/booking.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::frontoffice {
namespace {

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char ch : text) {
    // The cast matters because std::isdigit is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

bool all_alnum(std::string_view text) {
  if (text.empty()) return false;
  for (const char ch : text) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
  }
  return true;
}

// Six digits, "-", letters or digits, "-", digits.
bool is_formatted_id(std::string_view id) {
  const auto first = id.find('-');
  // Comparing with 6 also rejects an id with no dash, since npos is not 6.
  if (first != 6 || !all_digits(id.substr(0, 6))) return false;
  const auto second = id.find('-', first + 1);
  if (second == std::string_view::npos) return false;
  // The last part must be all digits, which rules out a third dash; "260305-HTL-0012" passes.
  return all_alnum(id.substr(first + 1, second - first - 1)) && all_digits(id.substr(second + 1));
}

}  // namespace

std::string format_booking_id(double serial, std::int64_t when_ms, std::string_view initials) {
  return store::format_serial_number(serial, when_ms, initials);
}

std::string normalise_booking_id(const boost::json::object& booking, std::int64_t now_ms) {
  const std::string id = store::record_id(booking);
  if (is_formatted_id(id)) return id;
  // The digits are kept as text: a long legacy id must not lose digits to
  // floating point.
  std::string digits;
  for (const char ch : id) {
    // Leading zeros are dropped and later ones kept: "B-0042x7" collects "427", padded below to
    // "0427".
    if (std::isdigit(static_cast<unsigned char>(ch)) && !(digits.empty() && ch == '0'))
      digits.push_back(ch);
  }
  if (digits.empty()) digits = "1";
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  const auto made = store::booking_instant(booking, store::booking_field::kBookingDate);
  // Serial 1 is a placeholder: only the date and initials are wanted, so its four-digit ending is
  // cut off and the collected digits take its place. "260305-HTL-0001" with "0427" becomes
  // "260305-HTL-0427".
  std::string formatted = format_booking_id(1, made.value_or(now_ms));
  return formatted.substr(0, formatted.size() - 4) + digits;
}

store::DrawnNumber draw_booking_serial(const boost::json::object& document,
                                       boost::json::object& set, std::int64_t now_ms) {
  auto drawn = store::next_number(document, store::key::kBookingCounter, now_ms);
  // The document itself is not changed, so the draw takes effect only if the caller commits `set`.
  set[store::key::kBookingCounter] = store::number_value(drawn.serial);
  return drawn;
}

store::DrawnNumber preview_booking_number(const boost::json::object& document,
                                          std::int64_t now_ms) {
  return store::next_number(document, store::key::kBookingCounter, now_ms);
}

}  // namespace roomvale::frontoffice
