/*
 * Turns a missing permission into a Denied error whose text names the permission, asking the given
 * sign-in service anew on each call.
 */
#include "core/access/permission_check.hpp"

#include "core/common/command_error.hpp"

namespace roomvale::access {

std::string permission_denied_text(std::string_view permission) {
  return "You do not have permission to do this (" + std::string(permission) + ")";
}

void require_permission(const SignInService& sign_in, std::string_view permission) {
  if (!sign_in.has_permission(permission)) {
    throw CommandError(ErrorKind::Denied, permission_denied_text(permission));
  }
}

}  // namespace roomvale::access
