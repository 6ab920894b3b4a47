/*
 * Holds the process's one sign-in service and one passkey service as function-local statics, and
 * offers the permission and passkey checks as free functions that forward to them.
 */
#include "core/access/app_access.hpp"

#include "core/access/permission_check.hpp"
#include "core/store/app_store.hpp"
#include "core/store/installation_settings.hpp"

namespace roomvale::access {

SignInService& app_sign_in() {
  static SignInService& service = []() -> SignInService& {
    // The logger is hooked up inside the initializer so that it happens once, after the service
    // exists. Being static, `instance` outlives the lambda and can be named by the logger's
    // callback without a capture.
    static SignInService instance(store::app_data_store(), &store::PrefsStore::at_default_location,
                                  store::installation_settings().factory_password);
    store::app_audit_logger().set_current_user([] { return instance.current_user(); });
    return instance;
  }();
  return service;
}

SecurityPasskey& app_passkey() {
  static SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                 store::installation_settings().default_security_passkey);
  return passkey;
}

void require_permission(std::string_view permission) {
  require_permission(app_sign_in(), permission);
}

void require_passkey(std::string_view typed, const std::string& error_text) {
  app_passkey().require(typed, error_text);
}

void require_passkey_if_locked(const std::optional<std::string>& typed,
                               const std::string& error_text) {
  app_passkey().require_if_locked(typed, error_text);
}

}  // namespace roomvale::access
