#pragma once
#include <functional>

#include "core/access/security_passkey.hpp"
#include "core/access/sign_in_service.hpp"
#include "core/bridge/registry.hpp"

namespace roomvale::access {

// Where the commands find their services; named at each call so that the
// process's services are built only when a command first needs them.
struct AccessServices {
  std::function<SignInService&()> sign_in;
  std::function<SecurityPasskey&()> passkey;
};

// auth_*, access_catalog, users_*, passkey_*, security_lock_*: offered to
// the web view and the CLI.
void add_access_commands(bridge::Registry& registry, AccessServices services);
// The same on the process's services.
void add_access_commands(bridge::Registry& registry);

// Every declared permission is decided by the signed-in user of `sign_in`.
void install_permission_gate(bridge::Registry& registry,
                             std::function<const SignInService&()> sign_in);

}  // namespace roomvale::access
