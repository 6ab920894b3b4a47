#pragma once
#include <string>
#include <string_view>

#include "core/access/sign_in_service.hpp"

namespace roomvale::access {

// The refusal text of a missing permission, the same for the registry's
// checks and the commands whose permission depends on the state.
std::string permission_denied_text(std::string_view permission);

// Throws CommandError(denied) unless the signed-in user holds `permission`.
void require_permission(const SignInService& sign_in, std::string_view permission);

}  // namespace roomvale::access
