#pragma once
#include <functional>

#include "core/access/sign_in_service.hpp"
#include "core/bridge/registry.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::restaurant {

// Where the order commands find their services; named at each call so that
// the process's services are built only when a command first needs them.
struct OrderServices {
  std::function<store::DataStore&()> store;
  std::function<store::AuditLogger&()> audit;
  std::function<access::SignInService&()> sign_in;
};

// The POS, Open Tabs and History tabs' commands and the restaurant settings,
// offered to the web view and the CLI (see docs/commands.md).
void add_order_commands(bridge::Registry& registry, OrderServices services);
// The same on the process's services.
void add_order_commands(bridge::Registry& registry);

}  // namespace roomvale::restaurant
