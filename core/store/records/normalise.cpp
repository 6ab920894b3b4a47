// Load-time normalisation: installs missing defaults, upgrades records of
// older versions and repairs known damage, in one fixed order, before any
// screen sees the document.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/default_records.hpp"
#include "core/store/records/document.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/financial_year.hpp"
#include "core/store/records/inventory_item.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/transaction_repairs.hpp"
#include "core/store/records/user.hpp"

namespace roomvale::store {
namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

bool is_list(const value& v) { return v.is_array(); }
bool is_non_empty_list(const value& v) { return v.is_array() && !v.get_array().empty(); }
bool is_not_null(const value& v) { return !v.is_null(); }
bool is_true_like(const value& v) { return is_truthy(&v); }

// Writes "[db-init] <before><count><after>" when something was done.
bool report(std::size_t count, std::string_view before, std::string_view after) {
  if (count == 0) return false;
  Diagnostics::write("[db-init] " + std::string(before) + std::to_string(count) +
                     std::string(after));
  return true;
}

// Replaces the value of `key` by `replacement` unless `acceptable` holds for
// it; answers whether it was replaced.
bool replace_unless(object& doc, std::string_view key, bool (*acceptable)(const value&),
                    value replacement) {
  value& v = doc[key];
  if (acceptable(v)) return false;
  v = std::move(replacement);
  return true;
}

std::int64_t list_size(const object& doc, std::string_view key) {
  const auto* list = doc.at(key).if_array();
  return list != nullptr ? static_cast<std::int64_t>(list->size()) : 0;
}

bool make_list(object& doc, std::string_view key) {
  return replace_unless(doc, key, is_list, array());
}

// Keys whose absence from the stored document (not merely a default value
// after laying) means "written as <fallback> on load".
bool fill_if_never_stored(object& doc, bool stored, std::string_view key, value fallback) {
  if (stored) return false;
  doc[key] = std::move(fallback);
  return true;
}

bool seed_chart_of_accounts(object& doc) {
  // Anything but a non-empty list cannot hold the ledgers that every
  // subsystem posts to by id, so it is replaced like an empty one.
  bool changed =
      replace_unless(doc, key::kLedgerGroups, is_non_empty_list, default_ledger_groups());
  if (replace_unless(doc, key::kLedgers, is_non_empty_list, system_ledgers())) return true;
  return add_missing_system_ledgers(doc[key::kLedgers].as_array()) || changed;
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

bool set_current_version(object& doc, const std::optional<value>& stored_version) {
  if (stored_version && number_of(*stored_version) == double{kCurrentDbVersion}) return false;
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

NormaliseResult normalise(object loaded, const NormaliseOptions& options) {
  // What the steps below ask of the stored document, before its values move.
  const auto stored = [&loaded](std::string_view name) { return loaded.contains(name); };
  const bool stored_closing_stock = stored(key::kClosingStock);
  const bool stored_booking_counter = stored(key::kBookingCounter);
  const bool stored_restaurant_counter = stored(key::kRestaurantCounter);
  std::optional<value> stored_version;
  if (const value* version = loaded.if_contains(key::kDbVersion)) stored_version = *version;

  object doc = lay_onto_defaults(std::move(loaded));
  bool changed = seed_chart_of_accounts(doc);
  changed |= fill_if_never_stored(doc, stored_closing_stock, key::kClosingStock, 0);
  // A missing counter restarts after the stored bookings, so identifiers
  // already handed out are not issued again; a stored null is left alone.
  changed |= fill_if_never_stored(doc, stored_booking_counter, key::kBookingCounter,
                                  list_size(doc, key::kBookings));
  changed |= make_list(doc, key::kAuditLogs);
  changed |= make_list(doc, key::kVoidedBookings);
  changed |= make_list(doc, key::kUsers);
  changed |= add_first_account(doc, options.factory_password);
  changed |= add_default_financial_year(doc);
  changed |= replace_unless(doc, key::kGodowns, is_non_empty_list, default_godowns());
  changed |= upgrade_inventory(doc);
  changed |= make_list(doc, key::kMenuItems);
  changed |= make_list(doc, key::kRestaurantOrders);
  // An empty category list is a choice the user made and stays empty.
  changed |= replace_unless(doc, key::kMenuCategories, is_list, default_menu_categories());
  changed |= make_list(doc, key::kRestaurantStock);
  changed |= make_list(doc, key::kRestaurantStockLogs);
  changed |=
      replace_unless(doc, key::kStockCategories, is_non_empty_list, default_stock_categories());
  changed |= replace_unless(doc, key::kStockUnits, is_non_empty_list, default_stock_units());
  changed |=
      replace_unless(doc, key::kRestaurantSettings, is_not_null, default_restaurant_settings());
  changed |= fill_if_never_stored(doc, stored_restaurant_counter, key::kRestaurantCounter, 0);
  changed |= replace_unless(doc, key::kBackupSettings, is_true_like, default_backup_settings());
  changed |= set_current_version(doc, stored_version);
  // A document taken from a backup is written back as the main file.
  changed |= options.recovered_from_backup;
  changed |= repair_postings(doc);
  changed |= backfill_vouchers(doc);
  return {std::move(doc), changed};
}

}  // namespace roomvale::store
