#pragma once
#include <functional>

#include "core/bridge/registry.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::store {

// `audit_log_query` (view_activity): the Activity Log's filtered and sorted
// entries, for the web view and the CLI. `store` is named at each call.
void add_audit_commands(bridge::Registry& registry, std::function<DataStore&()> store);

}  // namespace roomvale::store
