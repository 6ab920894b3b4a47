#pragma once
#include "core/bridge/registry.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"

namespace roomvale::frontoffice {

// Booking history, deletion and the booking maintenance tools (counter
// override, void register, booking & room repair), offered to the web view
// and the CLI (see docs/commands.md).
void add_history_commands(bridge::Registry& registry, FrontOfficeServices services);
// The same on the process's services.
void add_history_commands(bridge::Registry& registry);

}  // namespace roomvale::frontoffice
