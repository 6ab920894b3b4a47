#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a restaurant order takes from the kitchen's stock and puts back.
// These run inside the write of the order operation that calls them; they
// are not commands of their own.
namespace roomvale::restaurant {

// Stock item id → quantity, in the order the ids were first met.
using StockRequirement = std::vector<std::pair<std::string, double>>;

struct OrderRef {
  std::string id;
  std::string reference;
};

struct Deduction {
  boost::json::array stock;
  boost::json::array logs;
  // The consumption postings in the order they were made; the caller puts
  // them in front of `transactions` with put_in_front.
  boost::json::array voucher_lines;
};

// Takes what each required item holds, up to the need, and never refuses:
// unknown ids and empty items are passed over, disabled items are taken from
// like active ones. Each take logs "{n}-r" ("Restaurant: {label}") and, for
// items with a ledger and a value in whole rupees above 0, posts the
// "{n}-cr"/"{n}-dr" pair valued at the item's last price. n starts at
// `now_ms` and goes up by one per item taken from.
Deduction deduct_for_order(const boost::json::array& stock, const boost::json::array& logs,
                           const StockRequirement& requirement, std::string_view label,
                           const OrderRef& order, std::int64_t now_ms);

// The ids of the logs a restore writes: "{ms}-rev-{item id}" when the order
// is voided or refunded, "{ms}-{item id}-rev" when a deleted voucher line
// voids it.
enum class RestoreCause { kVoidOrRefund, kDeletedLine };

// Puts back, per item, the sum of the order's `consume` logs (so what a
// recipe says today does not matter), logs each with `log_text`, and drops
// the order's consumption postings. Answers the changed keys
// (`restaurantStock`, `restaurantStockLogs`, `transactions`) for the
// caller's write.
boost::json::object restore_for_order(const boost::json::object& document, const OrderRef& order,
                                      std::string_view log_text, RestoreCause cause,
                                      std::int64_t now_ms);

}  // namespace roomvale::restaurant
