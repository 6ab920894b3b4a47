#pragma once
#include "core/bridge/registry.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::store {

// The data API as maintenance commands for the CLI (db_*), and the
// interface's key-value store (prefs_*) for the web view and the CLI.
void add_store_commands(bridge::Registry& registry);

// The same commands working on `store` (tests, tools).
void add_store_commands(bridge::Registry& registry, DataStore& store);

}  // namespace roomvale::store
