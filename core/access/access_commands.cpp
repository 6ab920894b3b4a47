/*
 * Registers the sign-in, user and passkey commands, each with a name, the arguments it takes, a
 * permission where one is needed, and a handler. The handlers keep no state: when run, they fetch
 * a service through a getter, hand it the arguments and turn the answer into JSON, with null for
 * actions that have no result. The permission is only declared here; the gate installed at the end
 * of the file decides it by asking the sign-in service.
 */
#include "core/access/access_commands.hpp"

#include <string>

#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/access/security_passkey.hpp"
#include "core/access/user_rules.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/command_error.hpp"

namespace roomvale::access {
namespace {

namespace json = boost::json;
using bridge::ArgSpec;
using bridge::ArgType;
using bridge::text_arg;

// The handlers capture `s` by value because the registry keeps them after this function has
// returned, when the caller's `services` parameter is already gone. A reference capture would
// dangle on the first command. None of these commands declares a permission.
void add_sign_in_commands(bridge::Registry& registry, const AccessServices& s) {
  registry.add({.name = "auth_initialize",
                .run = [s](const json::object&) { return s.sign_in().initialize(); }});
  registry.add({.name = "auth_login",
                .args = {{"username", ArgType::Text}, {"password", ArgType::Text}},
                .run = [s](const json::object& args) {
                  return json::value(
                      s.sign_in().login(text_arg(args, "username"), text_arg(args, "password")));
                }});
  registry.add({.name = "auth_logout", .run = [s](const json::object&) {
                  s.sign_in().logout();
                  return json::value(nullptr);
                }});
  registry.add({.name = "auth_current_user",
                .run = [s](const json::object&) { return s.sign_in().session(); }});
  registry.add({.name = "auth_is_using_default_password", .run = [s](const json::object&) {
                  return json::value(s.sign_in().is_using_default_password());
                }});
  // The catalog is a fixed table, so this handler captures no getter and answering it builds no
  // service.
  registry.add({.name = "access_catalog",
                .run = [](const json::object&) { return json::value(catalog_json()); }});
}

// In the role table only superadmin is granted kManageUsers; the admin role has every other
// permission but not this one.
void add_user_commands(bridge::Registry& registry, const AccessServices& s) {
  const auto manage = permission::kManageUsers;
  registry.add({.name = "users_list", .permission = manage, .run = [s](const json::object&) {
                  return json::value(s.sign_in().list_users());
                }});
  registry.add({.name = "users_create",
                .args = {{"username", ArgType::Text},
                         {"displayName", ArgType::Text},
                         {"password", ArgType::Text},
                         {"role", ArgType::Text},
                         {"customPermissions", ArgType::Array}},
                .permission = manage,
                .run = [s](const json::object& args) {
                  // The fields are filled by position, so their order must follow the declaration
                  // of NewUser. Several are plain texts, and swapping two of them would still
                  // compile.
                  NewUser user{text_arg(args, "username"), text_arg(args, "displayName"),
                               text_arg(args, "password"), text_arg(args, "role"),
                               bridge::list_arg(args, "customPermissions")};
                  return json::value(s.sign_in().create_user(user));
                }});
  registry.add({.name = "users_update",
                .args = {{"id", ArgType::Text}, {"fields", ArgType::Object}},
                .permission = manage,
                .run = [s](const json::object& args) {
                  // `fields` goes on as a whole JSON object; which keys it may hold is not checked
                  // at this level.
                  return json::value(s.sign_in().update_user(text_arg(args, "id"),
                                                             bridge::object_arg(args, "fields")));
                }});
  registry.add({.name = "users_change_password",
                .args = {{"id", ArgType::Text}, {"password", ArgType::Text}},
                .permission = manage,
                .run = [s](const json::object& args) {
                  s.sign_in().change_password(text_arg(args, "id"), text_arg(args, "password"));
                  return json::value(nullptr);
                }});
  registry.add({.name = "users_delete",
                .args = {{"id", ArgType::Text}},
                .permission = manage,
                .run = [s](const json::object& args) {
                  s.sign_in().delete_user(text_arg(args, "id"));
                  return json::value(nullptr);
                }});
}

// The changing commands here ask for kManageSettings, not the kManageUsers of the user commands,
// so the admin role may run them.
void add_passkey_commands(bridge::Registry& registry, const AccessServices& s) {
  const auto manage = permission::kManageSettings;
  registry.add({.name = "passkey_check",
                .args = {{"passkey", ArgType::Text}},
                .run = [s](const json::object& args) {
                  // A wrong passkey answers false, but the fifth wrong one in a row and any try
                  // during the lock end in an error instead, so a client must handle both.
                  return json::value(s.passkey().check(text_arg(args, "passkey")));
                }});
  // The first-run step: the owner replaces the factory password and the
  // default passkey before anyone signs in, so nothing built in opens the
  // program. No permission: it is open only while the installation is fresh.
  registry.add({.name = "owner_credentials_set",
                .args = {{"password", ArgType::Text}, {"passkey", ArgType::Text}},
                .run = [s](const json::object& args) {
                  // Both texts are checked before either is stored: a good password with the
                  // passkey 123 is refused as a whole and changes nothing.
                  const std::string password = text_arg(args, "password");
                  const std::string passkey = text_arg(args, "passkey");
                  check_owner_password(password);
                  check_passkey_text(passkey);
                  // Takes the place of a declared permission, so it has to stay ahead of both
                  // writes.
                  if (!s.sign_in().owner_password_open())
                    throw CommandError(ErrorKind::Denied,
                                       "The administrator's password is already chosen");
                  // The passkey first: should the password's write fail, the
                  // step can be taken again.
                  s.passkey().set(passkey);
                  s.sign_in().set_owner_password(password);
                  return json::value(nullptr);
                }});
  registry.add({.name = "passkey_set",
                .args = {{"passkey", ArgType::Text}},
                .permission = manage,
                .run = [s](const json::object& args) {
                  s.passkey().set(text_arg(args, "passkey"));
                  return json::value(nullptr);
                }});
  // Reading the lock state needs no permission, while changing it below does.
  registry.add({.name = "security_lock_get", .run = [s](const json::object&) {
                  return json::value(s.passkey().lock_enabled());
                }});
  registry.add({.name = "security_lock_set",
                .args = {{"enabled", ArgType::Bool}},
                .permission = manage,
                .run = [s](const json::object& args) {
                  s.passkey().set_lock_enabled(bridge::bool_arg(args, "enabled"));
                  return json::value(nullptr);
                }});
}

}  // namespace

// `services` lives only for this call; the handlers go on with their own copies of the getters.
void add_access_commands(bridge::Registry& registry, AccessServices services) {
  add_sign_in_commands(registry, services);
  add_user_commands(registry, services);
  add_passkey_commands(registry, services);
}

// Passes the addresses of the two functions, not their results, so registering the commands builds
// neither service.
void add_access_commands(bridge::Registry& registry) {
  add_access_commands(registry, AccessServices{&app_sign_in, &app_passkey});
}

// The getter is called at each check rather than once here, so a sign-in or sign-out counts from
// the next check on, and installing the gate does not build the service.
void install_permission_gate(bridge::Registry& registry,
                             std::function<const SignInService&()> sign_in) {
  registry.set_permission_gate([sign_in = std::move(sign_in)](const std::string& permission) {
    return sign_in().has_permission(permission);
  });
}

}  // namespace roomvale::access
