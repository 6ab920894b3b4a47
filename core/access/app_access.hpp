#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/access/security_passkey.hpp"
#include "core/access/sign_in_service.hpp"

// The access services of this process, for the commands of every area.
// Built on first use on the core thread; core thread only.
namespace roomvale::access {

// Signs in against the process's data store and stamps its audit logger's
// entries with the signed-in user.
SignInService& app_sign_in();
SecurityPasskey& app_passkey();

// Throws CommandError(denied) unless the signed-in user holds `permission`
// (for commands whose permission depends on the state; fixed permissions
// are declared in the command's CommandSpec instead).
void require_permission(std::string_view permission);

// Protected actions that always ask for the passkey: a wrong one is refused
// (denied) with the asking action's own `error_text`.
void require_passkey(std::string_view typed, const std::string& error_text);
// Protected actions where the "Authorization Lock" decides: nothing is
// asked while it is off.
void require_passkey_if_locked(const std::optional<std::string>& typed,
                               const std::string& error_text);

}  // namespace roomvale::access
