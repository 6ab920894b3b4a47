/*
 * Reads single fields of stock and log records with fallbacks for missing values, finds an item in
 * the stock list, and builds the record of a movement.
 */
#include "core/restaurant/restaurant_stock.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;

double current_stock(const json::object& item) {
  const json::value* value = store::find_field(item, stock_field::kCurrentStock);
  return value ? store::number_of(*value).value_or(0) : 0;
}

double last_price(const json::object& item) {
  return store::number_or_zero(item, stock_field::kLastPrice);
}

double min_threshold(const json::object& item) {
  return store::number_or_zero(item, stock_field::kMinThreshold);
}

// Negative stock without a threshold is low too, since -1 is under 0.
bool is_low(const json::object& item) { return current_stock(item) <= min_threshold(item); }

std::optional<std::string> stock_ledger_id(const json::object& item) {
  std::string id = store::text_or_empty(item, stock_field::kLedgerId);
  if (id.empty()) return std::nullopt;
  return id;
}

bool is_active_stock(const json::object& item) {
  const json::value* value = store::find_field(item, stock_field::kIsActive);
  // A missing field, a null or a text such as "false" leaves the item active.
  return !(value && value->is_bool() && !value->get_bool());
}

// Entries that are not objects are skipped but still counted, so the index fits the same array.
// With duplicate ids the first one wins.
std::optional<std::size_t> find_stock(const json::array& stock, std::string_view id) {
  for (std::size_t i = 0; i < stock.size(); ++i)
    if (stock[i].is_object() && store::record_id(stock[i].get_object()) == id) return i;
  return std::nullopt;
}

json::object stock_log_record(const StockLog& log) {
  json::object record{{stock_log_field::kId, log.id},
                      {stock_log_field::kItemId, log.item_id},
                      {stock_log_field::kType, log.type},
                      {stock_log_field::kQuantity, store::number_value(log.quantity)}};
  // Boost.JSON objects keep insertion order while fields are only added, so setting the price here
  // places it between quantity and date.
  if (log.price) record[stock_log_field::kPrice] = store::number_value(*log.price);
  record[stock_log_field::kDate] = log.date;
  record[stock_log_field::kDescription] = log.description;
  if (log.order_id) record[stock_log_field::kOrderId] = *log.order_id;
  if (log.order_ref) record[stock_log_field::kOrderRef] = *log.order_ref;
  return record;
}

double log_quantity(const json::object& log) {
  return store::number_or_zero(log, stock_log_field::kQuantity);
}

}  // namespace roomvale::restaurant
