#pragma once
#include "core/bridge/registry.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::store {

// The data API as maintenance commands for the CLI (db_*), and for the web
// view and the CLI the interface's key-value store (prefs_*) and the
// Activity Log's query (audit_log_query).
void add_store_commands(bridge::Registry& registry);

// The same commands working on `store` (tests, tools).
void add_store_commands(bridge::Registry& registry, DataStore& store);

}  // namespace roomvale::store
