#pragma once
#include "core/bridge/registry.hpp"

namespace roomvale::bridge {

// Every core command of the program (the window adds its GUI commands itself).
void add_app_commands(Registry& registry);

}  // namespace roomvale::bridge
