#pragma once
#include <boost/json/object.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

namespace permission {
inline constexpr std::string_view kViewReception = "view_reception";
inline constexpr std::string_view kEditBooking = "edit_booking";
inline constexpr std::string_view kDeleteBooking = "delete_booking";
inline constexpr std::string_view kViewBilling = "view_billing";
inline constexpr std::string_view kViewInventory = "view_inventory";
inline constexpr std::string_view kEditInventory = "edit_inventory";
inline constexpr std::string_view kViewFinance = "view_finance";
inline constexpr std::string_view kEditFinance = "edit_finance";
inline constexpr std::string_view kViewRestaurant = "view_restaurant";
inline constexpr std::string_view kEditRestaurant = "edit_restaurant";
inline constexpr std::string_view kViewActivity = "view_activity";
inline constexpr std::string_view kViewAdmin = "view_admin";
inline constexpr std::string_view kManageUsers = "manage_users";
inline constexpr std::string_view kManageSettings = "manage_settings";
}  // namespace permission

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
