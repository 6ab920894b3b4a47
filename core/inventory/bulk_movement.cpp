/*
 * Turns one bulk request into a new item list, stock logs, voucher lines and a summary of the rows
 * that moved. The request is checked first, then each row changes a working copy of the items
 * through a shared context. The caller's lists stay untouched, so a refusal halfway through leaves
 * no partial result. Storing the outcome is left to the caller.
 */
#include "core/inventory/bulk_movement.hpp"

#include <algorithm>
#include <random>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/inventory/godown.hpp"
#include "core/inventory/movement_date.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/inventory/stock_postings.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

namespace {

// "{ms}-{random below 1 000 000}": bulk lines are told apart by the random
// part as well as by the id source.
std::string bulk_line_id() {
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> below_a_million(0, 999999);
  return IdSource::next() + "-" + std::to_string(below_a_million(generator));
}

// The pointer leads into `items` and stays valid while that array is not resized; the first record
// with the id wins.
json::object* find_item(json::array& items, std::string_view id) {
  for (auto& entry : items) {
    auto* item = entry.if_object();
    if (item != nullptr && store::record_id(*item) == id) return item;
  }
  return nullptr;
}

// Holds references to the request and the outcome, so it must not outlive the call that created
// them.
struct BulkContext {
  const BulkRequest& request;
  std::string godown;
  std::string date;
  BulkOutcome& out;
};

void purchase_row(BulkContext& c, json::object& item, const BulkRow& row) {
  const double q = std::max(0.0, row.quantity);
  // The last price stands in for a missing price, not for an entered 0. A price of 0 adds stock
  // and a log but leaves `lastPrice` alone and posts no voucher line.
  const double price = std::max(0.0, row.price.value_or(last_price(item)));
  limits::require_within(price, limits::kAmount);
  // The product needs its own check, since two values within their limits can multiply beyond the
  // amount limit. Both checks come before the item is changed.
  limits::require_within(q * price, limits::kAmount);
  const std::string unit = item_unit(item);
  set_in_godown(item, c.godown, in_godown(item, c.godown) + q);
  set_number(item, item_field::kCurrentStock,
             store::number_or_zero(item, item_field::kCurrentStock) + q);
  if (price > 0) set_number(item, item_field::kLastPrice, price);
  c.out.logs.push_back(make_log(
      {store::record_id(item), kReceived, movement_kind::kPurchase, q, price,
       c.request.description.empty() ? "Bulk purchase" : c.request.description, c.godown, c.date}));
  if (price > 0 && !item_ledger(item).empty()) {
    json::object meta = stock_metadata(store::posting_kind::kInventoryPurchase, item, q);
    meta["rate"] = store::number_value(price);
    meta["godownId"] = c.godown;
    c.out.lines.push_back(make_posting(
        {bulk_line_id(), c.date, "Payment", "Asset", item_ledger(item), item_name(item), q * price,
         c.request.description.empty()
             ? "Bulk purchase: " + number_text(q) + " " + unit + " of " + item_name(item)
             : c.request.description,
         "Cash", true, std::move(meta)}));
  }
  c.out.moved.push_back({store::record_id(item), item_name(item), q, price});
}

void consume_row(BulkContext& c, json::object& item, const BulkRow& row) {
  const double entered = std::max(0.0, row.quantity);
  // The quantity is cut to what this godown holds: 10 entered against 6 held takes 6, while
  // `moved` still reports 10.
  const double q = std::min(entered, in_godown(item, c.godown));
  // An empty godown ends the row here, with no log, no voucher line and no `moved` entry.
  if (!(q > 0)) return;
  const double rate = last_price(item);
  const std::string unit = item_unit(item);
  set_in_godown(item, c.godown, in_godown(item, c.godown) - q);
  // The total is lowered separately from the godown's figure and floored at 0, in case it is
  // smaller than the quantity taken.
  set_number(item, item_field::kCurrentStock,
             std::max(0.0, store::number_or_zero(item, item_field::kCurrentStock) - q));
  c.out.logs.push_back(make_log(
      {store::record_id(item), kTaken, movement_kind::kConsume, q, 0,
       c.request.description.empty() ? "Bulk consume" : c.request.description, c.godown, c.date}));
  if (q * rate > 0 && !item_ledger(item).empty()) {
    json::object meta = stock_metadata(store::posting_kind::kInventoryConsume, item, q);
    meta["rate"] = store::number_value(rate);
    meta["godownId"] = c.godown;
    // Both halves of the voucher share one generated id and differ by the suffixes -c and -d.
    const std::string id = bulk_line_id();
    const json::array pair = consumption_lines(
        item, {id + "-c", id + "-d", c.date, q * rate,
               c.request.description.empty()
                   ? "Bulk consume: " + number_text(q) + " " + unit + " of " + item_name(item)
                   : c.request.description,
               meta});
    for (const auto& line : pair) c.out.lines.push_back(line);
  }
  c.out.moved.push_back({store::record_id(item), item_name(item), entered, rate});
}

}  // namespace

BulkOutcome apply_bulk_movement(const json::array& items, const json::array& godowns,
                                const BulkRequest& request) {
  const bool buying = request.kind == movement_kind::kPurchase;
  if (!buying && request.kind != movement_kind::kConsume)
    refuse("Unknown bulk movement: " + request.kind);
  std::vector<const BulkRow*> rows;
  for (const auto& row : request.rows) {
    // Written as a negated comparison so that NaN is dropped along with zero and negative
    // quantities.
    if (!(row.quantity > 0)) continue;
    limits::require_within(row.quantity, limits::kQuantity);
    rows.push_back(&row);
  }
  if (rows.empty()) refuse("Enter quantity for at least one item");

  BulkOutcome out{items, {}, {}, {}};
  BulkContext context{request,
                      request.godown_id && !request.godown_id->empty() ? *request.godown_id
                                                                       : default_godown_id(godowns),
                      movement_date(request.day), out};
  // Rows apply in order to the same copy, so a repeated item sees the earlier row's effect: with
  // 10 held, two consumptions of 6 take 6 and then 4.
  for (const BulkRow* row : rows) {
    json::object* item = find_item(out.items, row->item_id);
    if (item == nullptr) refuse("Item not found");
    if (buying)
      purchase_row(context, *item, *row);
    else
      consume_row(context, *item, *row);
  }
  // The list keeps the newest first.
  std::reverse(out.logs.begin(), out.logs.end());
  // The voucher lines keep the order of the rows; the reversal covers the logs alone.
  return out;
}

}  // namespace roomvale::inventory
