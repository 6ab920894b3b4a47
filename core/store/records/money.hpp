#pragma once

// Amounts are plain doubles of rupees. The one rounding rule of the program
// lives here.
namespace roomvale::store {

// Nearest whole rupee, halves upwards: 2.5 → 3 and −2.5 → −2 (unlike
// std::round, which rounds halves away from zero).
double round_rupees(double amount);

// True for finite numbers without a fractional part.
bool is_whole(double amount);

}  // namespace roomvale::store
