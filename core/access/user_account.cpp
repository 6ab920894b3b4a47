/*
 * Reads single fields out of stored user records and builds the forms handed to the interface,
 * without changing a record or touching the store. Searches go through user_records, which drops
 * entries that are not objects, and session_json joins the public record with the permissions
 * worked out from role and custom list.
 */
#include "core/access/user_account.hpp"

#include <algorithm>

#include "core/access/permission_catalog.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/user.hpp"

namespace roomvale::access {

namespace json = boost::json;
namespace field = store::user_field;

std::string user_id(const json::object& user) { return store::record_id(user); }

std::string user_name(const json::object& user) {
  return store::text_or_empty(user, field::kUsername);
}

std::string user_role(const json::object& user) { return store::text_or_empty(user, field::kRole); }

bool user_is_active(const json::object& user) {
  return store::is_truthy(store::find_field(user, field::kIsActive));
}

std::vector<std::string> user_custom_permissions(const json::object& user) {
  std::vector<std::string> out;
  for (const auto& item : store::record_list(user, field::kCustomPermissions)) {
    if (item.is_string()) out.emplace_back(item.get_string());
  }
  return out;
}

bool is_active_superadmin(const json::object& user) {
  return user_is_active(user) && user_role(user) == role::kSuperadmin;
}

bool user_has_permission(const json::object& user, std::string_view permission) {
  // Custom permissions only add to the role: they cannot take away what it grants.
  if (role_grants(user_role(user), permission)) return true;
  const auto custom = user_custom_permissions(user);
  return std::find(custom.begin(), custom.end(), permission) != custom.end();
}

json::array effective_permissions(const json::object& user) {
  json::array out;
  // Walks the catalogue, so a stored custom permission that the catalogue does not know is left
  // out of the answer.
  for (const auto& p : all_permissions()) {
    if (user_has_permission(user, p.id)) out.emplace_back(p.id);
  }
  return out;
}

json::object public_user(const json::object& user) {
  json::object out;
  for (const auto& member : user) {
    // Every other member is copied as it is, so a new secret field must be excluded here too.
    if (member.key() == field::kPasswordHash || member.key() == field::kSalt) continue;
    out.emplace(member.key(), member.value());
  }
  return out;
}

json::object session_json(const json::object& user) {
  return {{"user", public_user(user)}, {"permissions", effective_permissions(user)}};
}

std::vector<const json::object*> user_records(const json::value& users) {
  std::vector<const json::object*> out;
  // A value that is no list, such as null, counts as having no users.
  if (!users.is_array()) return out;
  for (const auto& item : users.get_array()) {
    if (item.is_object()) out.push_back(&item.get_object());
  }
  return out;
}

const json::object* find_user(const json::value& users, std::string_view id) {
  for (const auto* user : user_records(users)) {
    // With duplicate ids the first record in the list wins.
    if (user_id(*user) == id) return user;
  }
  return nullptr;
}

std::string fold_user_name(std::string_view name) { return store::lower_ascii(name); }

}  // namespace roomvale::access
