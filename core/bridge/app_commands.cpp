#include "core/bridge/app_commands.hpp"

#include <set>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/accounting/report_commands.hpp"
#include "core/accounting/daybook_commands.hpp"
#include "core/documents/document_commands.hpp"
#include "core/documents/export_commands.hpp"
#include "core/frontoffice/checkout_commands.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"
#include "core/frontoffice/history_commands.hpp"
#include "core/frontoffice/registration_commands.hpp"
#include "core/inventory/inventory_commands.hpp"
#include "core/messaging/messaging_commands.hpp"
#include "core/restaurant/order_commands.hpp"
#include "core/restaurant/restaurant_commands.hpp"
#include "core/startup/startup_commands.hpp"
#include "core/store/store_commands.hpp"
#include "host/command_table.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::bridge {
namespace {

// Storage commands the web view may call itself: what the storage-paths
// screen needs. Reading and writing the database file, backups and export
// files go through the core, which owns the document.
const std::set<std::string> kStorageCommandsForWebView = {
    "get_config", "set_config", "suggest_default_paths", "get_db_location", "stat_db_file"};

// What get_config answers as is_configured.
bool is_configured() { return !host::read_bootstrap_config().data_path.empty(); }

// Choosing the storage folders is open on first run, before any user
// exists; moving them later is an administrator's action.
Handler guarded_set_config(Handler run) {
  return [run = std::move(run)](const boost::json::object& args) {
    if (is_configured()) access::require_permission(access::permission::kManageSettings);
    return run(args);
  };
}

void add_storage_commands(Registry& registry) {
  for (const auto& command : host::host_commands()) {
    CommandSpec entry;
    entry.name = command.name;
    entry.args = command.args;
    entry.offered = kStorageCommandsForWebView.count(command.name) ? kBoth : kCli;
    entry.run = command.name == "set_config" ? guarded_set_config(command.run) : command.run;
    registry.add(std::move(entry));
  }
}

}  // namespace

void add_app_commands(Registry& registry) {
  access::install_permission_gate(
      registry, []() -> const access::SignInService& { return access::app_sign_in(); });
  add_storage_commands(registry);
  store::add_store_commands(registry);
  access::add_access_commands(registry);
  startup::add_startup_commands(registry);
  documents::add_document_commands(registry);
  messaging::add_messaging_commands(registry);
  documents::add_print_commands(registry);
  frontoffice::add_frontoffice_commands(registry);
  frontoffice::add_history_commands(registry);
  frontoffice::add_registration_commands(registry);
  frontoffice::add_checkout_commands(registry);
  accounting::add_accounting_commands(registry);
  accounting::add_finance_report_commands(registry);
  accounting::add_daybook_commands(registry);
  inventory::add_inventory_commands(registry);
  restaurant::add_restaurant_commands(registry);
  restaurant::add_order_commands(registry);
}

}  // namespace roomvale::bridge
