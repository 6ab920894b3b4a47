/*
 * Holds one table that says, for each listed top-level key of the document, what a read answers
 * when nothing useful is stored, which JSON shape a save must have, and whether the key may be
 * saved at all. Reads and saves both look the key up here, so the two paths follow the same row.
 * Reads are lenient and accept unlisted names; saves refuse them.
 */
#include "core/store/key_rules.hpp"

#include <array>
#include <boost/json/array.hpp>
#include <string>

#include "core/common/refuse.hpp"
#include "core/store/records/default_records.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;
using F = ReadFallback;
using S = KeyShape;

// Columns: key, read fallback, shape, savable. Lookup takes the first row that matches, so a
// second row for the same key would have no effect. The last two rows can be read but
// check_savable refuses them.
constexpr std::array kRules = {
    KeyRule{key::kRooms, F::Stored, S::List, true},
    KeyRule{key::kRoomTypes, F::Stored, S::List, true},
    KeyRule{key::kAddons, F::Stored, S::List, true},
    KeyRule{key::kBookings, F::Stored, S::List, true},
    KeyRule{key::kCustomers, F::Stored, S::List, true},
    KeyRule{key::kTransactions, F::Stored, S::List, true},
    KeyRule{key::kInventory, F::Stored, S::List, true},
    KeyRule{key::kInventoryLogs, F::Stored, S::List, true},
    KeyRule{key::kServices, F::Stored, S::List, true},
    KeyRule{key::kPrintConfig, F::Stored, S::ObjectOrNull, true},
    KeyRule{key::kCompanyDetails, F::Stored, S::ObjectOrNull, true},
    KeyRule{key::kLedgerGroups, F::Stored, S::List, true},
    KeyRule{key::kLedgers, F::Stored, S::List, true},
    KeyRule{key::kFloors, F::EmptyList, S::List, true},
    KeyRule{key::kUsers, F::EmptyList, S::List, true},
    KeyRule{key::kFinancialYears, F::EmptyList, S::List, true},
    KeyRule{key::kGodowns, F::EmptyList, S::List, true},
    KeyRule{key::kMenuItems, F::EmptyList, S::List, true},
    KeyRule{key::kMenuCategories, F::EmptyList, S::List, true},
    KeyRule{key::kRestaurantStock, F::EmptyList, S::List, true},
    KeyRule{key::kRestaurantStockLogs, F::EmptyList, S::List, true},
    KeyRule{key::kStockCategories, F::EmptyList, S::List, true},
    KeyRule{key::kStockUnits, F::EmptyList, S::List, true},
    KeyRule{key::kRestaurantOrders, F::EmptyList, S::List, true},
    KeyRule{key::kVoidedBookings, F::EmptyList, S::List, true},
    KeyRule{key::kClosingStock, F::Zero, S::Number, true},
    KeyRule{key::kBackupSettings, F::BackupSettingsDefaults, S::ObjectOrNull, true},
    KeyRule{key::kRestaurantSettings, F::RestaurantSettingsDefaults, S::ObjectOrNull, true},
    KeyRule{key::kAuditLogs, F::EmptyList, S::List, false},
    KeyRule{key::kBookingCounter, F::Zero, S::Number, false},
};

json::value fallback_value(ReadFallback fallback) {
  switch (fallback) {
    case F::EmptyList:
      return json::array();
    case F::Zero:
      return 0;
    case F::BackupSettingsDefaults:
      return default_backup_settings();
    case F::RestaurantSettingsDefaults:
      return default_restaurant_settings();
    case F::Stored:
      break;
  }
  // Reached for Stored, which has no substitute of its own; read_key does not call this function
  // for such rules.
  return nullptr;
}

// Checks the outer type alone: list elements and object members are not examined. Number accepts
// integers and doubles alike.
bool has_shape(const json::value& value, KeyShape shape) {
  switch (shape) {
    case S::List:
      return value.is_array();
    case S::ObjectOrNull:
      return value.is_object() || value.is_null();
    case S::Number:
      return value.is_number();
  }
  return false;
}

const char* shape_phrase(KeyShape shape) {
  switch (shape) {
    case S::List:
      return "a list";
    case S::ObjectOrNull:
      return "an object or null";
    case S::Number:
      return "a number";
  }
  return "";
}

}  // namespace

// The result points into the static table, so it stays valid and must not be freed; null means the
// name has no rule.
const KeyRule* find_key_rule(std::string_view name) {
  for (const auto& rule : kRules) {
    if (rule.key == name) return &rule;
  }
  return nullptr;
}

json::value read_key(const json::object& document, std::string_view name) {
  const auto* stored = document.if_contains(name);
  const auto* rule = find_key_rule(name);
  // A missing member reaches is_truthy as a null pointer. A missing kFloors therefore reads as an
  // empty list, while a missing kRooms, whose rule is Stored, reads as null.
  if (rule != nullptr && rule->fallback != F::Stored && !is_truthy(stored)) {
    return fallback_value(rule->fallback);
  }
  return stored != nullptr ? *stored : json::value(nullptr);
}

void check_savable(std::string_view name, const json::value& value) {
  const auto* rule = find_key_rule(name);
  if (rule == nullptr || !rule->savable) {
    // This call must not return: rule may be null here and is dereferenced just below.
    refuse("No save operation for the key " + std::string(name));
  }
  // Null passes for kPrintConfig, but for kRooms it is refused with "must be a list".
  if (!has_shape(value, rule->shape)) {
    refuse(std::string(name) + " must be " + shape_phrase(rule->shape));
  }
}

}  // namespace roomvale::store
