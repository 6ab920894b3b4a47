#include "core/bridge/app_commands.hpp"

#include <set>

#include "core/store/store_commands.hpp"
#include "host/command_table.hpp"

namespace roomvale::bridge {
namespace {

// Storage commands the web view may call itself: what the storage-paths
// screen needs. Reading and writing the database file, backups and export
// files go through the core, which owns the document.
const std::set<std::string> kStorageCommandsForWebView = {
    "get_config", "set_config", "suggest_default_paths", "get_db_location", "stat_db_file"};

void add_storage_commands(Registry& registry) {
  for (const auto& command : host::host_commands()) {
    CommandSpec spec;
    spec.name = command.name;
    spec.args = command.args;
    spec.offered = kStorageCommandsForWebView.count(command.name) ? kBoth : kCli;
    spec.run = command.run;
    registry.add(std::move(spec));
  }
}

}  // namespace

void add_app_commands(Registry& registry) {
  add_storage_commands(registry);
  store::add_store_commands(registry);
}

}  // namespace roomvale::bridge
