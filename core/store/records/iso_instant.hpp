#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace roomvale::store {

// Milliseconds since the epoch of an ISO 8601 text as stored in records:
// "yyyy-MM-dd" (midnight UTC), "yyyy-MM-ddTHH:mm[:ss[.fff]]" followed by
// "Z" or "±HH:mm" (that offset) or by nothing (local time). nullopt for
// anything else, so callers can tell undated records apart.
std::optional<std::int64_t> parse_iso_instant(std::string_view text);

}  // namespace roomvale::store
