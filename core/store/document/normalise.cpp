// Load-time normalisation: installs missing defaults, upgrades records of
// older versions and repairs known damage, in one fixed order, before any
// screen sees the document.
#include <string>
#include <string_view>

#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/store/document/booking.hpp"
#include "core/store/document/default_records.hpp"
#include "core/store/document/document.hpp"
#include "core/store/document/document_keys.hpp"
#include "core/store/document/financial_year.hpp"
#include "core/store/document/inventory_item.hpp"
#include "core/store/document/json_fields.hpp"
#include "core/store/document/ledger.hpp"
#include "core/store/document/transaction_repairs.hpp"
#include "core/store/document/user.hpp"

namespace roomvale::store {
namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

bool is_non_empty_list(const value& v) { return v.is_array() && !v.get_array().empty(); }

// Writes "[db-init] <before><count><after>" when something was done.
bool report(std::size_t count, std::string_view before, std::string_view after) {
  if (count == 0) return false;
  Diagnostics::write("[db-init] " + std::string(before) + std::to_string(count) +
                     std::string(after));
  return true;
}

bool make_list(object& doc, std::string_view key) {
  value& v = doc[key];
  if (v.is_array()) return false;
  v = array();
  return true;
}

bool replace_unless_list(object& doc, std::string_view key, array defaults) {
  value& v = doc[key];
  if (v.is_array()) return false;
  v = std::move(defaults);
  return true;
}

bool replace_unless_non_empty_list(object& doc, std::string_view key, array defaults) {
  value& v = doc[key];
  if (is_non_empty_list(v)) return false;
  v = std::move(defaults);
  return true;
}

// Keys whose absence from the stored document (not merely a default value
// after laying) means "written as <fallback> on load".
bool fill_if_never_stored(object& doc, const object& stored, std::string_view key, value fallback) {
  if (stored.contains(key)) return false;
  doc[key] = std::move(fallback);
  return true;
}

bool seed_chart_of_accounts(object& doc) {
  // Anything but a non-empty list cannot hold the ledgers that every
  // subsystem posts to by id, so it is replaced like an empty one.
  bool changed = replace_unless_non_empty_list(doc, key::kLedgerGroups, default_ledger_groups());
  value& ledgers = doc[key::kLedgers];
  if (!is_non_empty_list(ledgers)) {
    ledgers = system_ledgers();
    return true;
  }
  return add_missing_system_ledgers(ledgers.as_array()) || changed;
}

bool add_first_account(object& doc, std::string_view factory_password) {
  array& users = doc[key::kUsers].as_array();
  if (!users.empty()) return false;
  users.push_back(first_account(factory_password, Clock::now_ms()));
  return true;
}

bool add_default_financial_year(object& doc) {
  bool changed = make_list(doc, key::kFinancialYears);
  array& years = doc[key::kFinancialYears].as_array();
  if (!years.empty()) return changed;
  years.push_back(default_financial_year(Clock::now_ms()));
  return true;
}

std::string first_godown_id(const object& doc) {
  const array& godowns = doc.at(key::kGodowns).as_array();
  if (!godowns.empty() && godowns.front().is_object()) {
    std::string id = record_id(godowns.front().get_object());
    if (!id.empty()) return id;
  }
  return std::string(kFallbackGodownId);
}

bool upgrade_inventory(object& doc) {
  value& inventory = doc[key::kInventory];
  if (!is_non_empty_list(inventory)) return false;
  const std::string godown = first_godown_id(doc);
  std::size_t upgraded = 0;
  for (auto& entry : inventory.as_array()) {
    if (auto* item = entry.if_object(); item != nullptr && upgrade_inventory_item(*item, godown)) {
      ++upgraded;
    }
  }
  return report(upgraded, "Migrated ", " inventory items to godown-aware schema");
}

bool replace_null(object& doc, std::string_view key, object defaults) {
  value& v = doc[key];
  if (!v.is_null()) return false;
  v = std::move(defaults);
  return true;
}

bool replace_false_like(object& doc, std::string_view key, object defaults) {
  value& v = doc[key];
  if (is_truthy(&v)) return false;
  v = std::move(defaults);
  return true;
}

bool set_current_version(object& doc, const object& stored) {
  const value* version = stored.if_contains(key::kDbVersion);
  if (version != nullptr && number_of(*version) == double{kCurrentDbVersion}) return false;
  doc[key::kDbVersion] = kCurrentDbVersion;
  return true;
}

bool round_bookings(object& doc) {
  value& bookings = doc[key::kBookings];
  if (!is_non_empty_list(bookings)) return false;
  std::size_t rounded = 0;
  for (auto& entry : bookings.as_array()) {
    if (auto* booking = entry.if_object(); booking != nullptr && round_booking_money(*booking)) {
      ++rounded;
    }
  }
  return report(rounded, "Rounded currency fields on ", " bookings to whole rupees");
}

// The repairs of the posting list; the booking rounding sits among them
// because both belong to the move to whole rupees, which only matters once
// money has been posted.
bool repair_postings(object& doc) {
  value& list = doc[key::kTransactions];
  if (!is_non_empty_list(list)) return false;
  array& transactions = list.as_array();
  bool changed = report(remove_legacy_duplicates(transactions), "Auto-removed ",
                        " legacy duplicate ledger entries");
  changed |= report(migrate_legacy_discounts(transactions), "Migrated ",
                    " legacy discount entries to balanced cash-mode posting");
  changed |= round_bookings(doc);
  changed |= report(round_transaction_amounts(transactions), "Rounded ",
                    " transaction amounts to whole rupees");
  return changed;
}

bool backfill_vouchers(object& doc) {
  value& list = doc[key::kTransactions];
  if (!is_non_empty_list(list)) return false;
  return report(backfill_voucher_numbers(list.as_array()), "Backfilled ", " voucher numbers");
}

}  // namespace

NormaliseResult normalise(const object& loaded, const NormaliseOptions& options) {
  object doc = lay_onto_defaults(loaded);
  bool changed = seed_chart_of_accounts(doc);
  changed |= fill_if_never_stored(doc, loaded, key::kClosingStock, 0);
  // A missing counter restarts after the stored bookings, so identifiers
  // already handed out are not issued again; a stored null is left alone.
  const value& bookings = doc[key::kBookings];
  const auto booking_count =
      static_cast<std::int64_t>(bookings.is_array() ? bookings.get_array().size() : 0);
  changed |= fill_if_never_stored(doc, loaded, key::kBookingCounter, booking_count);
  changed |= make_list(doc, key::kAuditLogs);
  changed |= make_list(doc, key::kVoidedBookings);
  changed |= make_list(doc, key::kUsers);
  changed |= add_first_account(doc, options.factory_password);
  changed |= add_default_financial_year(doc);
  changed |= replace_unless_non_empty_list(doc, key::kGodowns, default_godowns());
  changed |= upgrade_inventory(doc);
  changed |= make_list(doc, key::kMenuItems);
  changed |= make_list(doc, key::kRestaurantOrders);
  // An empty category list is a choice the user made and stays empty.
  changed |= replace_unless_list(doc, key::kMenuCategories, default_menu_categories());
  changed |= make_list(doc, key::kRestaurantStock);
  changed |= make_list(doc, key::kRestaurantStockLogs);
  changed |= replace_unless_non_empty_list(doc, key::kStockCategories, default_stock_categories());
  changed |= replace_unless_non_empty_list(doc, key::kStockUnits, default_stock_units());
  changed |= replace_null(doc, key::kRestaurantSettings, default_restaurant_settings());
  changed |= fill_if_never_stored(doc, loaded, key::kRestaurantCounter, 0);
  changed |= replace_false_like(doc, key::kBackupSettings, default_backup_settings());
  changed |= set_current_version(doc, loaded);
  // A document taken from a backup is written back as the main file.
  changed |= options.recovered_from_backup;
  changed |= repair_postings(doc);
  changed |= backfill_vouchers(doc);
  return {std::move(doc), changed};
}

}  // namespace roomvale::store
