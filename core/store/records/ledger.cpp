/*
 * Builds the standard chart of accounts and restores parts of it in existing lists. Groups and
 * ledgers are linked only by id: each system ledger names one of the default group ids.
 * `add_missing_system_ledgers` compares a list with a freshly built standard set and appends the
 * gaps. Payment modes map to the same fixed ledger ids, so those ids must stay stable in stored
 * documents.
 */
#include "core/store/records/ledger.hpp"

#include <unordered_set>

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

// Groups carry the accounting nature; ledgers store only a group id, so their nature has to be
// looked up through the group.
boost::json::object group(std::string_view id, std::string_view name, std::string_view nature) {
  return {{ledger_field::kId, id}, {ledger_field::kName, name}, {ledger_field::kNature, nature}};
}

// `group_id` is not checked here and must match an id from `default_ledger_groups`.
boost::json::object ledger(std::string_view id, std::string_view name, std::string_view group_id,
                           std::string_view description) {
  return {{ledger_field::kId, id},
          {ledger_field::kName, name},
          {ledger_field::kGroupId, group_id},
          {ledger_field::kOpeningBalance, 0},
          {ledger_field::kDescription, description}};
}

}  // namespace

boost::json::array default_ledger_groups() {
  return {group("1", "Sundry Debtors", "Asset"),
          group("2", "Sundry Creditors", "Liability"),
          group("3", "Direct Expenses", "Expense"),
          group("4", "Indirect Expenses", "Expense"),
          group("5", "Direct Incomes", "Income"),
          group("6", "Indirect Incomes", "Income"),
          group("7", "Fixed Assets", "Asset"),
          group("8", "Current Assets", "Asset"),
          group("9", "Current Liabilities", "Liability"),
          group("10", "Capital Account", "Equity"),
          group("11", "Stock-in-hand", "Asset")};
}

boost::json::array system_ledgers() {
  using namespace system_ledger;
  // Group ids are bare numbers and ledger ids start with "l", so group "1" and ledger "l10" can
  // share the name Sundry Debtors without sharing an id.
  return {
      ledger(kCash, "Cash in Hand", "8", "Default cash account"),
      ledger(kBank, "Bank Account", "8", "Default bank account"),
      ledger(kRoomRevenue, "Room Revenue", "5", "Income from room bookings"),
      ledger(kFnbRevenue, "Food & Beverage Sales", "5", "Income from F&B services"),
      ledger(kAdvanceReceived, "Advance Received", "9",
             "Unearned revenue — guest advance payments not yet settled"),
      ledger(kDiscountAllowed, "Discount Allowed", "4",
             "Discounts given to guests (reduces profit)"),
      ledger(kStockConsumption, "Stock Consumption", "4",
             "Inventory consumed via addons in bookings"),
      ledger(kRestaurantAr, "Restaurant Tab — A/R", "8",
             "Outstanding postpaid restaurant tabs (asset — money owed by guests)"),
      ledger(kRestaurantTax, "Restaurant Tax Payable", "9",
             "GST / tax collected on F&B sales — owed to govt"),
      ledger(kSundryDebtors, "Sundry Debtors", "1",
             "Outstanding balance owed by guests who checked out on credit (Pay Later)"),
  };
}

bool add_missing_system_ledgers(boost::json::array& ledgers) {
  std::unordered_set<std::string> present;
  for (const auto& entry : ledgers) {
    // Entries that are not objects are passed over, and a record without a text id adds the empty
    // text, which matches no system ledger.
    if (const auto* record = entry.if_object()) present.insert(record_id(*record));
  }
  bool appended = false;
  for (auto& standard : system_ledgers()) {
    // Only the id decides: a list holding just "l1" gains "l2" to "l10" behind it, even if another
    // ledger already has the same name.
    if (present.count(record_id(standard.as_object())) != 0) continue;
    // The id was read before this move, and the source is this call's own temporary list, so
    // nothing else sees the emptied record.
    ledgers.push_back(std::move(standard));
    appended = true;
  }
  return appended;
}

double opening_balance(const boost::json::object& ledger) {
  // An opening balance stored as numeric text counts as well: "1500" gives 1500.
  return number_or_zero(ledger, ledger_field::kOpeningBalance);
}

std::optional<std::string_view> counterpart_ledger(std::string_view payment_mode) {
  // Modes are compared exactly, so "cash" in lower case gives no ledger. The returned views point
  // at constants and stay valid.
  if (payment_mode == "Cash" || payment_mode == "Petty Cash") return system_ledger::kCash;
  if (payment_mode == "Bank" || payment_mode == "Online") return system_ledger::kBank;
  if (payment_mode == "Credit") return system_ledger::kSundryDebtors;
  return std::nullopt;
}

}  // namespace roomvale::store
