#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

// `InventoryLog` records: one per stock movement, newest first.
namespace roomvale::inventory {

namespace log_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kItemId = "itemId";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kLogType = "logType";
inline constexpr std::string_view kQuantity = "quantity";
inline constexpr std::string_view kPrice = "price";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kGodownId = "godownId";
inline constexpr std::string_view kToGodownId = "toGodownId";
inline constexpr std::string_view kIssuedTo = "issuedTo";
inline constexpr std::string_view kDate = "date";
}  // namespace log_field

// `type`: which way the units went.
inline constexpr std::string_view kReceived = "received";
inline constexpr std::string_view kTaken = "taken";

// `logType`: the kind of movement.
namespace movement_kind {
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kConsume = "consume";
inline constexpr std::string_view kIssue = "issue";
inline constexpr std::string_view kReturn = "return";
inline constexpr std::string_view kTransfer = "transfer";
inline constexpr std::string_view kRetire = "retire";
inline constexpr std::string_view kAdjust = "adjust";
}  // namespace movement_kind

bool is_received(const boost::json::object& log);
// `logType`, or purchase / consume by direction for logs without one.
std::string movement_of(const boost::json::object& log);
double log_quantity(const boost::json::object& log);

// What every movement writes; the kind's own fields are added by the caller.
struct LogEntry {
  std::string item_id;
  std::string_view direction;
  std::string_view kind;
  double quantity = 0;
  double price = 0;
  std::string description;
  std::string godown_id;
  std::string date;
};
// A new log with a fresh id.
boost::json::object make_log(const LogEntry& entry);

}  // namespace roomvale::inventory
