/*
 * Reads a booking's rupee amounts and rounds fractional ones in place, telling the caller whether
 * anything was replaced.
 */
#include "core/store/document/booking.hpp"

#include "core/store/document/json_fields.hpp"
#include "core/store/document/money.hpp"

namespace roomvale::store {

double booking_money(const boost::json::object& booking, std::string_view field) {
  return number_or_zero(booking, field);
}

bool round_booking_money(boost::json::object& booking) {
  bool replaced = false;
  for (const auto field : kBookingMoneyFields) {
    auto* value = find_field(booking, field);
    const auto amount = numeric_value(value);
    // The text "1500" stays text while "1499.5" becomes the number 1500, so a second pass replaces
    // nothing.
    if (!amount || is_whole(*amount)) continue;
    *value = number_value(round_rupees(*amount));
    replaced = true;
  }
  return replaced;
}

}  // namespace roomvale::store
