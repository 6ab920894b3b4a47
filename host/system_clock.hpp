#pragma once
#include <cstdint>

namespace roomvale::host {

// Wall-clock time since the Unix epoch; 0 when the clock is set before it.
std::uint64_t system_now_ns() noexcept;
std::int64_t system_now_seconds() noexcept;

}  // namespace roomvale::host
