/*
 * Settles a quantity by scaling, rounding and scaling back; infinities and NaN become 0, as does
 * negative zero.
 */
#include "core/restaurant/quantity.hpp"

#include <cmath>

namespace roomvale::restaurant {

double exact_quantity(double quantity) {
  if (!std::isfinite(quantity)) return 0;
  constexpr double kSteps = 1e9;
  const double settled = std::round(quantity * kSteps) / kSteps;
  return settled == 0 ? 0 : settled;  // no "-0" in the document
}

}  // namespace roomvale::restaurant
