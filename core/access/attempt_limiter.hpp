#pragma once
#include <cstdint>

#include "core/common/command_error.hpp"

namespace roomvale::access {

// Consecutive wrong answers lock further tries for a while. Kept in memory
// for the life of the process (never stored), so reloading the window does
// not reset it. Times come from Clock::now_ms.
class AttemptLimiter {
 public:
  static constexpr int kMaxFailures = 5;
  static constexpr std::int64_t kLockMs = 30'000;

  // `kind` is the error kind of the lock-out answers.
  explicit AttemptLimiter(ErrorKind kind) : kind_(kind) {}

  // While locked: throws "Too many failed attempts — try again in <s>s"
  // (s rounded up); the caller must not check the answer then.
  void refuse_while_locked() const;
  // Counts a wrong answer; the fifth in a row starts the lock and throws
  // "Too many failed attempts — locked for 30 seconds". Otherwise returns.
  void count_failure();
  void count_success();

 private:
  ErrorKind kind_;
  int failures_ = 0;
  std::int64_t locked_until_ms_ = 0;
};

}  // namespace roomvale::access
