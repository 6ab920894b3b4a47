#pragma once
#include "core/bridge/registry.hpp"

namespace roomvale::app {

// The storage service's thirteen commands (folders, the database file,
// backups, export files). The web view gets only what the storage-paths
// screen needs; reading and writing the database file, backups and export
// files go through the core, which owns the document.
void add_storage_commands(bridge::Registry& registry);

}  // namespace roomvale::app
