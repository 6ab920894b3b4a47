/*
 * Rounds amounts and tests them for wholeness, both by means of `std::floor`.
 */
#include "core/store/records/money.hpp"

#include <cmath>

namespace roomvale::store {

double round_rupees(double amount) { return std::floor(amount + 0.5); }

// Infinity equals its own floor, so it needs the separate finite test.
bool is_whole(double amount) { return std::isfinite(amount) && std::floor(amount) == amount; }

}  // namespace roomvale::store
