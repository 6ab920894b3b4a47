#pragma once
#include <functional>

#include "core/bridge/registry.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::restaurant {

// Where the commands find their services; named at each call so that the
// process's services are built only when a command first needs them.
struct RestaurantServices {
  std::function<store::DataStore&()> store;
  std::function<store::AuditLogger&()> audit;
};

// The Stock and Menu tabs' commands, offered to the web view and the CLI:
// reads need view_restaurant, changes edit_restaurant (see docs/commands.md).
void add_restaurant_commands(bridge::Registry& registry, RestaurantServices services);
// The same on the process's services.
void add_restaurant_commands(bridge::Registry& registry);

}  // namespace roomvale::restaurant
