#pragma once
#include <functional>

#include "core/access/security_passkey.hpp"
#include "core/bridge/registry.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::inventory {

// Where the commands find their services; named at each call so that the
// process's services are built only when a command first needs them.
struct InventoryServices {
  std::function<store::DataStore&()> store;
  std::function<store::AuditLogger&()> audit;
  std::function<access::SecurityPasskey&()> passkey;
};

// inventory_*, godown_*: reads need view_inventory, changes edit_inventory.
// Offered to the web view and the CLI.
void add_inventory_commands(bridge::Registry& registry, InventoryServices services);
// The same on the process's services.
void add_inventory_commands(bridge::Registry& registry);

}  // namespace roomvale::inventory
