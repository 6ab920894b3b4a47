#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <vector>

// "Bulk Buy" and "Bulk Consume" on the selected items: one godown, one date
// and one description for every row. A bulk consumption takes what the
// godown holds instead of refusing; a bulk purchase posts only for items
// with a ledger.
namespace roomvale::inventory {

struct BulkRow {
  std::string item_id;
  double quantity = 0;          // negative reads as 0; rows of 0 are dropped
  std::optional<double> price;  // purchases; default the item's `lastPrice`
};

struct BulkRequest {
  std::string kind;  // purchase or consume
  std::vector<BulkRow> rows;
  std::optional<std::string> godown_id;
  std::optional<std::string> day;
  std::string description;
};

// One row that moved stock, for the audit trail.
struct BulkMoved {
  std::string item_id;
  std::string name;
  double entered = 0;  // as entered, also when a consumption was cut
  double price = 0;
};

struct BulkOutcome {
  boost::json::array items;  // the whole new list
  boost::json::array logs;   // new logs, newest first
  boost::json::array lines;  // new voucher lines
  std::vector<BulkMoved> moved;
};

// Throws CommandError (invalid) "Enter quantity for at least one item" when
// no row has a quantity, and for an unknown kind, item or date.
BulkOutcome apply_bulk_movement(const boost::json::array& items, const boost::json::array& godowns,
                                const BulkRequest& request);

}  // namespace roomvale::inventory
