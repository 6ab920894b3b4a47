#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string_view>

namespace roomvale::store {

// What a key's read operation answers when the stored value is false-like
// (absent, null, false, 0 or empty text).
enum class ReadFallback {
  Stored,
  EmptyList,
  Zero,
  BackupSettingsDefaults,
  RestaurantSettingsDefaults
};

// The JSON shape a save of the key must have.
enum class KeyShape { List, ObjectOrNull, Number };

struct KeyRule {
  std::string_view key;
  ReadFallback fallback;
  KeyShape shape;
  bool savable;  // has a save operation that replaces it whole
};

// The rule of a top-level key of the data API; null for keys it does not name.
const KeyRule* find_key_rule(std::string_view key);

// What the read operation of `key` answers for `document`; keys without a
// rule answer the stored value, or null when absent.
boost::json::value read_key(const boost::json::object& document, std::string_view key);

// Throws CommandError (invalid) unless `key` has a save operation and
// `value` has its shape. Counters and the audit trail have their own
// operations; the version belongs to the store.
void check_savable(std::string_view key, const boost::json::value& value);

}  // namespace roomvale::store
