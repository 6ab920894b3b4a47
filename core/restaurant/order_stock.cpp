/*
 * Moves kitchen stock out for an order and back in again, working on copies and handing the
 * changed lists to the caller to store. deduct_for_order writes a consume log for each take, and
 * those logs are what restore_for_order later adds up, so the order id stamped on them ties the
 * two together. Both pass quantities through exact_quantity. The restore leaves the consume logs
 * in the list, so it has to run once per order: a second run would add the same amounts again.
 */
#include "core/restaurant/order_stock.hpp"

#include <algorithm>
#include <map>

#include "core/common/clock.hpp"
#include "core/restaurant/quantity.hpp"
#include "core/restaurant/restaurant_stock.hpp"
#include "core/restaurant/stock_postings.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
using store::record_list;

Deduction deduct_for_order(const json::array& stock, const json::array& logs,
                           const StockRequirement& requirement, std::string_view label,
                           const OrderRef& order, std::int64_t now_ms) {
  // Stock and logs are copied here and the inputs stay untouched; nothing changes until the caller
  // stores the result.
  Deduction out{stock, logs, {}};
  const std::string date = Clock::iso_utc(now_ms);
  // Raised only when an item is really taken from: with `now_ms` 1000 the first take is "1001-r"
  // and the next "1002-r", and skipped items use up no number.
  std::int64_t n = now_ms;
  json::array new_logs;
  for (const auto& [item_id, need] : requirement) {
    const auto at = find_stock(out.stock, item_id);
    if (!at) continue;
    // Changed in place in the copy, so an id that comes twice in the requirement finds only what
    // its first take left.
    json::object& item = out.stock[*at].as_object();
    const double held = current_stock(item);
    // A need of 5 with 3 held takes 3, and the log and posting below carry 3 as well. The negated
    // test also passes over a result that is not a number.
    const double take = exact_quantity(std::min(need, held));
    if (!(take > 0)) continue;
    // Held at 0 from below, so rounding cannot leave a negative stock.
    item[stock_field::kCurrentStock] =
        store::number_value(std::max(0.0, exact_quantity(held - take)));

    const std::string stem = std::to_string(++n);
    const std::string name = store::text_or_empty(item, stock_field::kName);
    new_logs.push_back(stock_log_record({.id = stem + "-r",
                                         .item_id = item_id,
                                         .type = movement::kConsume,
                                         .quantity = take,
                                         .date = date,
                                         .description = "Restaurant: " + std::string(label),
                                         .order_id = order.id,
                                         .order_ref = order.reference}));
    // Stock and log have already changed here, so a take worth too little still counts: 0.01 at a
    // price of 20 is 0.2, rounds to 0 and gets no posting.
    const double value = store::round_rupees(take * last_price(item));
    const auto ledger = stock_ledger_id(item);
    if (value > 0 && ledger) {
      for (json::value& line : consumption_pair({.n = stem,
                               .date = date,
                               .label = std::string(label),
                               .item_id = item_id,
                               .item_name = name,
                               .unit = store::text_or_empty(item, stock_field::kUnit),
                               .ledger_id = *ledger,
                               .quantity = take,
                               .amount = value,
                               .order_id = order.id,
                               .order_ref = order.reference}))
        out.voucher_lines.push_back(std::move(line));
    }
  }
  put_in_front(out.logs, new_logs);
  return out;
}

namespace {

bool belongs_to(const json::value& record, std::string_view order_id) {
  return record.is_object() &&
         store::text_or_empty(record.get_object(), stock_log_field::kOrderId) == order_id;
}

}  // namespace

// Works in three steps: sum the order's consume logs per item, add the sums to the stock with one
// adjust log each, then copy the transactions without the order's consumption postings.
json::object restore_for_order(const json::object& document, const OrderRef& order,
                               std::string_view log_text, RestoreCause cause, std::int64_t now_ms) {
  json::array logs = record_list(document, store::key::kRestaurantStockLogs);
  std::map<std::string, double> taken;
  for (const json::value& log : logs) {
    if (!belongs_to(log, order.id)) continue;
    const json::object& entry = log.get_object();
    if (store::text_or_empty(entry, stock_log_field::kType) != movement::kConsume) continue;
    // A new item id starts at 0, so logs of 2 and 1.5 for one item come to 3.5.
    double& sum = taken[store::text_or_empty(entry, stock_log_field::kItemId)];
    sum = exact_quantity(sum + log_quantity(entry));
  }

  json::array stock = record_list(document, store::key::kRestaurantStock);
  json::array restores;
  const std::string date = Clock::iso_utc(now_ms);
  const std::string ms = std::to_string(now_ms);
  for (json::value& value : stock) {
    if (!value.is_object()) continue;
    json::object& item = value.get_object();
    const std::string id = store::record_id(item);
    const auto sum = taken.find(id);
    // Items this order never took from stay as they are. An id in the logs without a stock item
    // gets neither stock nor a log.
    if (sum == taken.end() || !(sum->second > 0)) continue;
    item[stock_field::kCurrentStock] =
        store::number_value(exact_quantity(current_stock(item) + sum->second));
    // One millisecond serves the whole call, so the item id is what keeps these log ids apart.
    restores.push_back(stock_log_record(
        {.id = cause == RestoreCause::kDeletedLine ? ms + "-" + id + "-rev" : ms + "-rev-" + id,
         .item_id = id,
         .type = movement::kAdjust,
         .quantity = sum->second,
         .date = date,
         .description = std::string(log_text),
         .order_id = order.id,
         .order_ref = order.reference}));
  }
  // Joined to the list only after the summing loop is done with it.
  put_in_front(logs, restores);

  json::array transactions;
  for (const json::value& line : record_list(document, store::key::kTransactions)) {
    const bool consumption = line.is_object() && store::posting_kind_of(line.get_object()) ==
                                                     store::posting_kind::kRestaurantConsume;
    if (consumption) {
      const json::object* meta = store::object_field(line.get_object(), "metadata");
      // A line is dropped only when it is a consumption posting and also names this order; the
      // rest keep their sequence.
      if (meta && store::text_or_empty(*meta, "orderId") == order.id) continue;
    }
    transactions.push_back(line);
  }
  return json::object{{store::key::kRestaurantStock, std::move(stock)},
                      {store::key::kRestaurantStockLogs, std::move(logs)},
                      {store::key::kTransactions, std::move(transactions)}};
}

}  // namespace roomvale::restaurant
