/*
 * Looks up godowns by scanning the stored list in order, and picks the default one.
 */
#include "core/inventory/godown.hpp"

#include "core/store/records/inventory_item.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

std::string default_godown_id(const json::array& godowns) {
  for (const auto& entry : godowns) {
    if (const auto* godown = entry.if_object()) {
      std::string id = store::record_id(*godown);
      if (!id.empty()) return id;
    }
    // The search stops at the first entry even when it is no object or has no id; later godowns
    // are not tried and the fallback id is returned.
    break;
  }
  return std::string(store::kFallbackGodownId);
}

const json::object* find_godown(const json::array& godowns, std::string_view id) {
  for (const auto& entry : godowns) {
    const auto* godown = entry.if_object();
    if (godown != nullptr && store::record_id(*godown) == id) return godown;
  }
  return nullptr;
}

std::optional<std::string> godown_name(const json::array& godowns, std::string_view id) {
  const json::object* godown = find_godown(godowns, id);
  if (godown == nullptr) return std::nullopt;
  // A godown that exists without a name gives "", which callers can tell apart from nullopt.
  return store::text_or_empty(*godown, godown_field::kName);
}

}  // namespace roomvale::inventory
