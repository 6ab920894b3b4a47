#pragma once
#include <string>

// Money as it is printed: whole rupees only, never a sign (callers show the
// direction with their own labels).
namespace roomvale::documents {

// Indian digit grouping of the rounded absolute amount, "₹" in front when
// asked: 13572468 → "₹1,35,72,468". Not a finite number → as 0.
std::string format_rupees(double amount, bool with_symbol = true);

// "Rupees … Only" in the Indian numbering system (Crore, Lakh, Thousand,
// Hundred), of the rounded absolute amount. From one hundred crore upwards
// the crore count is itself worded with the same rule, so 10^12 reads
// "One Lakh Crore". Not a finite number → as 0.
std::string amount_in_words(double amount);

}  // namespace roomvale::documents
