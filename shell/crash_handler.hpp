#pragma once

namespace roomvale::shell {

// Records fatal signals and uncaught exceptions as crash files before the
// process dies. Installed first thing in main.
void install_crash_handler();

}  // namespace roomvale::shell
