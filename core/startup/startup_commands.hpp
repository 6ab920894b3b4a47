#pragma once
#include <functional>

#include "core/access/sign_in_service.hpp"
#include "core/bridge/registry.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::startup {

// Where the commands find their services; named at each call so that the
// process's services are built only when a command first needs them.
struct StartupServices {
  std::function<store::DataStore&()> store;
  std::function<store::AuditLogger&()> audit;
  std::function<const access::SignInService&()> sign_in;
};

// The window's start-up and admin commands, offered to the web view and the
// CLI: store_initialize, store_reload, store_recovery_info,
// company_details_get, company_identity_save, backup_settings_get,
// backup_settings_save, backups_list, backup_create_manual, backup_restore,
// backup_daily_check.
void add_startup_commands(bridge::Registry& registry, StartupServices services);
// The same on the process's services.
void add_startup_commands(bridge::Registry& registry);

}  // namespace roomvale::startup
