#include "core/store/records/document.hpp"

#include <boost/json/array.hpp>

#include "core/store/records/default_records.hpp"
#include "core/store/records/document_keys.hpp"

namespace roomvale::store {

boost::json::object default_document() {
  using boost::json::array;
  boost::json::object doc;
  doc[key::kDbVersion] = kCurrentDbVersion;
  doc[key::kRooms] = array();
  doc[key::kRoomTypes] = default_room_types();
  doc[key::kFloors] = default_floors();
  doc[key::kAddons] = array();
  doc[key::kBookings] = array();
  doc[key::kCustomers] = array();
  doc[key::kTransactions] = array();
  doc[key::kInventory] = array();
  doc[key::kInventoryLogs] = array();
  doc[key::kServices] = default_services();
  doc[key::kCompanyDetails] = nullptr;
  doc[key::kPrintConfig] = nullptr;
  // The chart of accounts, users, years, godowns, stock lists and settings
  // start empty: a fresh installation writes this document unchanged and the
  // next load fills them in.
  doc[key::kLedgerGroups] = array();
  doc[key::kLedgers] = array();
  doc[key::kClosingStock] = 0;
  doc[key::kBookingCounter] = 0;
  doc[key::kAuditLogs] = array();
  doc[key::kVoidedBookings] = array();
  doc[key::kUsers] = array();
  doc[key::kFinancialYears] = array();
  doc[key::kGodowns] = array();
  doc[key::kMenuItems] = array();
  doc[key::kRestaurantOrders] = array();
  doc[key::kMenuCategories] = array();
  doc[key::kRestaurantStock] = array();
  doc[key::kRestaurantStockLogs] = array();
  doc[key::kStockCategories] = array();
  doc[key::kStockUnits] = array();
  doc[key::kRestaurantSettings] = nullptr;
  doc[key::kRestaurantCounter] = 0;
  doc[key::kBackupSettings] = nullptr;
  return doc;
}

boost::json::object lay_onto_defaults(boost::json::object loaded) {
  boost::json::object doc = default_document();
  // insert_or_assign keeps a default key in its place and appends new keys;
  // the values move over (both objects use the default memory).
  for (auto& member : loaded) doc.insert_or_assign(member.key(), std::move(member.value()));
  return doc;
}

}  // namespace roomvale::store
