#pragma once
#include "core/bridge/registry.hpp"

// The composition root: the one place that sees every subsystem.
namespace roomvale::app {

// Every core command of the program (the window adds its GUI commands itself).
void add_app_commands(bridge::Registry& registry);

}  // namespace roomvale::app
