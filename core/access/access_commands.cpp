#include "core/access/access_commands.hpp"

#include <string>

#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"

namespace roomvale::access {
namespace {

namespace json = boost::json;
using bridge::ArgSpec;
using bridge::ArgType;
using bridge::text_arg;

void add_sign_in_commands(const AddCommand& add, const AccessServices& s) {
  add("auth_initialize", {}, "", [s](const json::object&) { return s.sign_in().initialize(); });
  add("auth_login", {{"username", ArgType::Text}, {"password", ArgType::Text}}, "",
      [s](const json::object& args) {
        return json::value(
            s.sign_in().login(text_arg(args, "username"), text_arg(args, "password")));
      });
  add("auth_logout", {}, "", [s](const json::object&) {
    s.sign_in().logout();
    return json::value(nullptr);
  });
  add("auth_current_user", {}, "", [s](const json::object&) { return s.sign_in().session(); });
  add("auth_is_using_default_password", {}, "",
      [s](const json::object&) { return json::value(s.sign_in().is_using_default_password()); });
  add("access_catalog", {}, "", [](const json::object&) { return json::value(catalog_json()); });
}

void add_user_commands(const AddCommand& add, const AccessServices& s) {
  const auto manage = permission::kManageUsers;
  add("users_list", {}, manage,
      [s](const json::object&) { return json::value(s.sign_in().list_users()); });
  add("users_create",
      {{"username", ArgType::Text},
       {"displayName", ArgType::Text},
       {"password", ArgType::Text},
       {"role", ArgType::Text},
       {"customPermissions", ArgType::Array}},
      manage, [s](const json::object& args) {
        NewUser user{text_arg(args, "username"), text_arg(args, "displayName"),
                     text_arg(args, "password"), text_arg(args, "role"),
                     args.at("customPermissions").as_array()};
        return json::value(s.sign_in().create_user(user));
      });
  add("users_update", {{"id", ArgType::Text}, {"fields", ArgType::Object}}, manage,
      [s](const json::object& args) {
        return json::value(
            s.sign_in().update_user(text_arg(args, "id"), args.at("fields").as_object()));
      });
  add("users_change_password", {{"id", ArgType::Text}, {"password", ArgType::Text}}, manage,
      [s](const json::object& args) {
        s.sign_in().change_password(text_arg(args, "id"), text_arg(args, "password"));
        return json::value(nullptr);
      });
  add("users_delete", {{"id", ArgType::Text}}, manage, [s](const json::object& args) {
    s.sign_in().delete_user(text_arg(args, "id"));
    return json::value(nullptr);
  });
}

void add_passkey_commands(const AddCommand& add, const AccessServices& s) {
  const auto manage = permission::kManageSettings;
  add("passkey_check", {{"passkey", ArgType::Text}}, "", [s](const json::object& args) {
    return json::value(s.passkey().check(text_arg(args, "passkey")));
  });
  add("passkey_set", {{"passkey", ArgType::Text}}, manage, [s](const json::object& args) {
    s.passkey().set(text_arg(args, "passkey"));
    return json::value(nullptr);
  });
  add("security_lock_get", {}, "",
      [s](const json::object&) { return json::value(s.passkey().lock_enabled()); });
  add("security_lock_set", {{"enabled", ArgType::Bool}}, manage, [s](const json::object& args) {
    s.passkey().set_lock_enabled(args.at("enabled").as_bool());
    return json::value(nullptr);
  });
}

}  // namespace

void add_access_commands(bridge::Registry& registry, AccessServices services) {
  const AddCommand add = offered_commands_of(registry);
  add_sign_in_commands(add, services);
  add_user_commands(add, services);
  add_passkey_commands(add, services);
}

void add_access_commands(bridge::Registry& registry) {
  add_access_commands(registry, AccessServices{&app_sign_in, &app_passkey});
}

AddCommand offered_commands_of(bridge::Registry& registry) {
  return [&registry](std::string name, std::vector<ArgSpec> args, std::string_view permission,
                     bridge::Handler run) {
    registry.add(bridge::CommandSpec{std::move(name), std::move(args), std::string(permission),
                                     bridge::kBoth, false, std::move(run)});
  };
}

void install_permission_gate(bridge::Registry& registry,
                             std::function<const SignInService&()> sign_in) {
  registry.set_permission_gate([sign_in = std::move(sign_in)](const std::string& permission) {
    return sign_in().has_permission(permission);
  });
}

}  // namespace roomvale::access
