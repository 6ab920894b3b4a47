#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// `LedgerGroup` and `Ledger` records: the chart of accounts.
namespace roomvale::store {

// Ledgers with fixed ids that every subsystem posts to without looking up.
namespace system_ledger {
inline constexpr std::string_view kCash = "l1";
inline constexpr std::string_view kBank = "l2";
inline constexpr std::string_view kRoomRevenue = "l3";
inline constexpr std::string_view kFnbRevenue = "l4";
inline constexpr std::string_view kAdvanceReceived = "l5";
inline constexpr std::string_view kDiscountAllowed = "l6";
inline constexpr std::string_view kStockConsumption = "l7";
inline constexpr std::string_view kRestaurantAr = "l8";
inline constexpr std::string_view kRestaurantTax = "l9";
inline constexpr std::string_view kSundryDebtors = "l10";
}  // namespace system_ledger

namespace ledger_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kGroupId = "groupId";
inline constexpr std::string_view kOpeningBalance = "openingBalance";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kNature = "nature";  // on groups
}  // namespace ledger_field

// The eleven default groups ("1" … "11") and the ten system ledgers
// ("l1" … "l10"), fresh each call, in their fixed order.
boost::json::array default_ledger_groups();
boost::json::array system_ledgers();

// Appends, in their fixed order, the system ledgers whose id the list lacks.
// Present ones are left alone: users may have renamed or regrouped them.
// Answers whether anything was appended.
bool add_missing_system_ledgers(boost::json::array& ledgers);

// Opening balance in rupees; 0 when absent or unreadable.
double opening_balance(const boost::json::object& ledger);

// The ledger a payment mode implicitly posts against: "Cash" and "Petty
// Cash" → cash, "Bank" and "Online" → bank, "Credit" → sundry debtors;
// nullopt for "Journal" and every other mode.
std::optional<std::string_view> counterpart_ledger(std::string_view payment_mode);

}  // namespace roomvale::store
