#pragma once
#include <string_view>

// The fourteen permission names a command may require; what they mean and
// which role holds which is the access catalogue's business.
namespace roomvale::permission {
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
}  // namespace roomvale::permission
