#pragma once
#include <boost/json/object.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/permission_names.hpp"

// The permissions and the five roles: the one table every permission check
// and the users panel read.
namespace roomvale::access {

struct PermissionInfo {
  std::string_view id;
  std::string_view label;
};

struct RoleInfo {
  std::string_view id;
  std::string_view label;
  std::vector<std::string_view> permissions;  // in display order
};

// The permission names live below every subsystem, so a command of any layer
// can name the permission it needs.
namespace permission = ::roomvale::permission;

namespace role {
inline constexpr std::string_view kSuperadmin = "superadmin";
inline constexpr std::string_view kReceptionist = "receptionist";
}  // namespace role

// All fourteen, in display order.
std::span<const PermissionInfo> all_permissions();
// The five roles, in display order.
std::span<const RoleInfo> all_roles();

bool is_known_permission(std::string_view id);
// Null for a role that is not in the table (it grants nothing).
const RoleInfo* find_role(std::string_view id);
bool role_grants(std::string_view role_id, std::string_view permission_id);

// {permissions: [{id, label}], roles: [{id, label, permissions: [id]}]}
boost::json::object catalog_json();

}  // namespace roomvale::access
