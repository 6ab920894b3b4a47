#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>

// The booking counter behind receipt numbers, and its manual override.
namespace roomvale::frontoffice {

// {counter, nextReceipt, bookingsOnFile, drift, driftText, verdict}.
boost::json::object booking_counter_status(const boost::json::object& document);

struct CounterOverride {
  double from = 0, to = 0;
};

// The value to store: floor of a finite non-negative number, else "Enter a
// non-negative integer" (invalid). Ids carry the day they were made, so a
// value below a serial already issued today would hand the next booking an
// existing id: refused with the highest such serial.
CounterOverride booking_counter_override(const boost::json::object& document,
                                         const boost::json::value& value, std::int64_t now_ms);

}  // namespace roomvale::frontoffice
