#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// `RestaurantStock` and `RestaurantStockLog` records: the kitchen's own
// stock, separate from the hotel's stores, and the movements that change it.
namespace roomvale::restaurant {

namespace stock_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kCategory = "category";
inline constexpr std::string_view kUnit = "unit";
inline constexpr std::string_view kCurrentStock = "currentStock";
inline constexpr std::string_view kLastPrice = "lastPrice";
inline constexpr std::string_view kMinThreshold = "minThreshold";
inline constexpr std::string_view kLedgerId = "ledgerId";
inline constexpr std::string_view kIsActive = "isActive";
}  // namespace stock_field

namespace stock_log_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kItemId = "itemId";
inline constexpr std::string_view kType = "type";
inline constexpr std::string_view kQuantity = "quantity";
inline constexpr std::string_view kPrice = "price";
inline constexpr std::string_view kDate = "date";
inline constexpr std::string_view kDescription = "description";
inline constexpr std::string_view kOrderId = "orderId";
inline constexpr std::string_view kOrderRef = "orderRef";
}  // namespace stock_log_field

// Movement types of a log.
namespace movement {
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kConsume = "consume";
inline constexpr std::string_view kAdjust = "adjust";
}  // namespace movement

inline constexpr std::string_view kStockIdPrefix = "rstk_";
inline constexpr std::string_view kDefaultStockCategory = "General";
inline constexpr std::string_view kDefaultStockUnit = "pcs";

// Units on hand: `currentStock` when it is a JSON number, else 0.
double current_stock(const boost::json::object& item);
// `lastPrice` as a number; 0 when missing or unreadable.
double last_price(const boost::json::object& item);
double min_threshold(const boost::json::object& item);
// Low while the stock is at or under the threshold (so 0 of 0 is low).
bool is_low(const boost::json::object& item);
// `ledgerId` when it is a non-empty text.
std::optional<std::string> stock_ledger_id(const boost::json::object& item);
// Disabled only by an explicit `false`.
bool is_active_stock(const boost::json::object& item);

// The index of the item with `id` in the list.
std::optional<std::size_t> find_stock(const boost::json::array& stock, std::string_view id);

// What a log records; the optional fields are left out when absent.
struct StockLog {
  std::string id;
  std::string item_id;
  std::string_view type;
  double quantity = 0;
  std::optional<double> price = std::nullopt;
  std::string date = {};
  std::string description = {};
  std::optional<std::string> order_id = std::nullopt;
  std::optional<std::string> order_ref = std::nullopt;
};
boost::json::object stock_log_record(const StockLog& log);

// A log's `quantity` as a number (0 when unreadable).
double log_quantity(const boost::json::object& log);

}  // namespace roomvale::restaurant
