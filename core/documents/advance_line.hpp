#pragma once
#include <string>
#include <string_view>

#include "core/documents/document_description.hpp"

namespace roomvale::documents {

// Labels the producers give the advance line.
inline constexpr std::string_view kAdvanceAdjusted = "Advance Payment Adjusted";  // the usual one
inline constexpr std::string_view kAdvanceCredited = "Advance Credited";  // registration screen
inline constexpr std::string_view kAdvanceAdjustedShort = "Advance Adjusted";  // guest directory

// The cost line of an advance already received, flagged as an adjustment so
// that it prints "Less: {label}". Sub-label "({MODE} · {dd Mon yyyy})" from
// the booking's `advancePaymentMode` in capitals ("CASH" when empty) and its
// `bookingDate` (ISO text, shown as the local date); "({MODE})" when the date
// does not read as one.
CostLine advance_line(double amount, std::string_view payment_mode, std::string_view booking_date,
                      std::string_view label = kAdvanceAdjusted);

}  // namespace roomvale::documents
