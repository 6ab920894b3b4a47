/*
 * Tests numbers against a range; NaN and infinities count as outside, and a failed check throws
 * the range's sentence.
 */
#include "core/common/value_limits.hpp"

#include <cmath>

#include "core/common/refuse.hpp"

namespace roomvale::limits {

bool within(double value, const Range& range) {
  return std::isfinite(value) && value >= range.least && value <= range.most;
}

void require_within(double value, const Range& range) {
  if (!within(value, range)) refuse(range.refusal);
}

}  // namespace roomvale::limits
