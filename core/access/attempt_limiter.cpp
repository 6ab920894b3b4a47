/*
 * Turns the fifth wrong answer in a row into a timed lock.
 */
#include "core/access/attempt_limiter.hpp"

#include <string>

#include "core/common/clock.hpp"

namespace roomvale::access {

void AttemptLimiter::refuse_while_locked() const {
  const std::int64_t remaining = locked_until_ms_ - Clock::now_ms();
  if (remaining <= 0) return;
  // Rounds up, so the text never says 0s: 1 ms left gives 1, 29,001 ms gives 30.
  const std::int64_t seconds = (remaining + 999) / 1000;
  throw CommandError(kind_,
                     "Too many failed attempts — try again in " + std::to_string(seconds) + "s");
}

void AttemptLimiter::count_failure() {
  if (++failures_ < kMaxFailures) return;
  // Starting again from zero allows five new tries after the lock.
  failures_ = 0;
  locked_until_ms_ = Clock::now_ms() + kLockMs;
  throw CommandError(kind_, "Too many failed attempts — locked for 30 seconds");
}

void AttemptLimiter::count_success() {
  failures_ = 0;
  locked_until_ms_ = 0;
}

}  // namespace roomvale::access
