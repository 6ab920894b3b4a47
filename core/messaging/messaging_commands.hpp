#pragma once
#include "core/bridge/registry.hpp"

namespace roomvale::messaging {

// messaging_settings_get, messaging_settings_save (manage_settings),
// message_body and share_address: offered to the web view and the CLI.
void add_messaging_commands(bridge::Registry& registry);

}  // namespace roomvale::messaging
