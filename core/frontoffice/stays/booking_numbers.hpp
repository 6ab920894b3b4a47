#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/store/serial_numbers.hpp"

// Booking identifiers (also the receipt numbers) and the counter behind them.
namespace roomvale::frontoffice {

// yymmdd-INITIALS-nnnn for `serial` on the local date of `when_ms`.
std::string format_booking_id(double serial, std::int64_t when_ms,
                              std::string_view initials = "HTL");

// The reference shown and printed for a booking: its id when already of the
// form yymmdd-XXX-n, else one made from the digits of its id, its
// `bookingDate` (`now_ms` when missing or unreadable) and "HTL".
std::string normalise_booking_id(const boost::json::object& booking, std::int64_t now_ms);

// Draws the next booking serial inside a write: adds the new counter to
// `set`, so a registration commits its number and its booking together.
store::DrawnNumber draw_booking_serial(const boost::json::object& document,
                                       boost::json::object& set, std::int64_t now_ms);

// What the next draw would answer, without drawing it.
store::DrawnNumber preview_booking_number(const boost::json::object& document, std::int64_t now_ms);

}  // namespace roomvale::frontoffice
