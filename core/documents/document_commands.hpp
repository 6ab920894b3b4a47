#pragma once
#include <functional>

#include "core/bridge/registry.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::documents {

// Where the commands find the data store; named at each call so that the
// process's store is built only when a command first needs it.
struct PrintServices {
  std::function<store::DataStore&()> store;
};

// The company details and print configuration of the admin console and the
// document template, offered to the web view and the CLI:
// company_details_save, print_config_get, print_config_save,
// document_prepare, document_sample (see docs/commands.md).
void add_print_commands(bridge::Registry& registry, PrintServices services);
// The same on the process's data store.
void add_print_commands(bridge::Registry& registry);

}  // namespace roomvale::documents
