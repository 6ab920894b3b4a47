/*
 * Reads the system clock as whole nanoseconds or seconds, dropping any fraction, so 1.9 s gives 1;
 * the clock can be set back, so a later call may return less.
 */
#include "host/system_clock.hpp"

#include <chrono>

namespace roomvale::host {

std::uint64_t system_now_ns() noexcept {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
  // Cast to unsigned, a negative count would turn into a huge time.
  return ns > 0 ? static_cast<std::uint64_t>(ns) : 0;
}

std::int64_t system_now_seconds() noexcept {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return secs > 0 ? static_cast<std::int64_t>(secs) : 0;
}

}  // namespace roomvale::host
