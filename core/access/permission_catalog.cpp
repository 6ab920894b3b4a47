/*
 * Keeps the permissions and roles as fixed tables and answers lookups from them. Roles refer to
 * permissions by id, and the JSON catalog is built from the same tables the checks read, so a
 * change here reaches both.
 */
#include "core/access/permission_catalog.hpp"

#include <algorithm>
#include <array>
#include <boost/json/array.hpp>

namespace roomvale::access {
namespace {

namespace json = boost::json;
using namespace permission;

// The size is written out: a new entry needs a higher count, and a count above the number of
// entries would leave blank ones at the end.
constexpr std::array<PermissionInfo, 14> kPermissions = {{
    {kViewReception, "View Reception"},
    {kEditBooking, "Create / Edit Bookings"},
    {kDeleteBooking, "Delete Bookings"},
    {kViewBilling, "View Billing / Checkout"},
    {kViewInventory, "View Stock"},
    {kEditInventory, "Edit Stock"},
    {kViewFinance, "View Finance"},
    {kEditFinance, "Edit Finance"},
    {kViewRestaurant, "View Restaurant"},
    {kEditRestaurant, "Edit Restaurant (POS / Tabs / Menu)"},
    {kViewActivity, "View Activity Log"},
    {kViewAdmin, "Open Admin Panel"},
    {kManageUsers, "Manage Users"},
    {kManageSettings, "Manage Settings"},
}};

// Keeps the order of kPermissions; leaving out kManageUsers gives the other thirteen ids.
std::vector<std::string_view> all_except(std::string_view left_out) {
  std::vector<std::string_view> ids;
  for (const auto& p : kPermissions) {
    if (p.id != left_out) ids.push_back(p.id);
  }
  return ids;
}

// Built once on the first call and never changed, so the spans and RoleInfo pointers handed out
// stay valid until the process ends.
const std::vector<RoleInfo>& roles() {
  static const std::vector<RoleInfo> table = {
      {role::kSuperadmin, "Superadmin", all_except("")},
      {"admin", "Admin", all_except(kManageUsers)},
      {"manager",
       "Manager",
       {kViewReception, kEditBooking, kViewBilling, kViewInventory, kViewFinance, kViewActivity,
        kViewAdmin}},
      {role::kReceptionist, "Receptionist", {kViewReception, kEditBooking, kViewBilling}},
      {"accountant",
       "Accountant",
       {kViewReception, kViewBilling, kViewFinance, kEditFinance, kViewActivity}},
  };
  return table;
}

}  // namespace

std::span<const PermissionInfo> all_permissions() { return kPermissions; }

std::span<const RoleInfo> all_roles() { return roles(); }

bool is_known_permission(std::string_view id) {
  return std::any_of(kPermissions.begin(), kPermissions.end(),
                     [id](const PermissionInfo& p) { return p.id == id; });
}

const RoleInfo* find_role(std::string_view id) {
  for (const auto& r : roles()) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// An unknown role and a known role without the permission both give false.
bool role_grants(std::string_view role_id, std::string_view permission_id) {
  const RoleInfo* r = find_role(role_id);
  return r != nullptr && std::find(r->permissions.begin(), r->permissions.end(), permission_id) !=
                             r->permissions.end();
}

json::object catalog_json() {
  json::array permissions;
  for (const auto& p : kPermissions)
    permissions.push_back(json::object{{"id", p.id}, {"label", p.label}});
  json::array role_list;
  for (const auto& r : roles()) {
    // Must be a new array for each role, since the previous one was moved into its object.
    json::array granted;
    for (const auto id : r.permissions) granted.emplace_back(id);
    role_list.push_back(
        json::object{{"id", r.id}, {"label", r.label}, {"permissions", std::move(granted)}});
  }
  return {{"permissions", std::move(permissions)}, {"roles", std::move(role_list)}};
}

}  // namespace roomvale::access
