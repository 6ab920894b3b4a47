#pragma once
#include <functional>
#include <memory>

#include "core/access/security_passkey.hpp"
#include "core/bridge/registry.hpp"
#include "core/frontoffice/stays/stay_indexes.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::frontoffice {

// Where the commands find their services; named at each call so that the
// process's services are built only when a command first needs them.
struct FrontOfficeServices {
  std::function<store::DataStore&()> store;
  std::function<store::AuditLogger&()> audit;
  std::function<access::SecurityPasskey&()> passkey;
  // Lookups into the store's long lists, shared by the commands registered
  // on these services.
  std::shared_ptr<StayIndexes> indexes = std::make_shared<StayIndexes>();
  // Whether the signed-in user holds a permission; unset, everyone does
  // (a composition without sign-in).
  std::function<bool(std::string_view)> signed_in_may;
};

// The process's own store, audit logger and passkey.
FrontOfficeServices app_front_office_services();

// The room catalogue, the Reception grid, booking numbers and the guest
// directory, offered to the web view and the CLI (see docs/commands.md).
void add_frontoffice_commands(bridge::Registry& registry, FrontOfficeServices services);
// The same on the process's services.
void add_frontoffice_commands(bridge::Registry& registry);

}  // namespace roomvale::frontoffice
