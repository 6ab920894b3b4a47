/*
 * Reads an item's quantities and worth straight from its JSON record on each call, so a value
 * written by the setters shows in the next read. Value, total owned and the low and out levels are
 * all built on the sum of the godown entries, not on the item's separate current-stock field.
 */
#include "core/inventory/stock_item.hpp"

#include "core/json/json_text.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

double in_godown(const json::object& item, std::string_view godown_id) {
  const json::object* stock = store::object_field(item, item_field::kGodownStock);
  return stock ? store::number_or_zero(*stock, godown_id) : 0;
}

double in_store(const json::object& item) {
  const json::object* stock = store::object_field(item, item_field::kGodownStock);
  if (stock == nullptr) return 0;
  double sum = 0;
  // Looks each entry up again by key so that it is converted by the same rule as in in_godown.
  for (const auto& entry : *stock) sum += store::number_or_zero(*stock, entry.key());
  return sum;
}

double in_use(const json::object& item) {
  return store::number_or_zero(item, item_field::kInUseCount);
}

double total_owned(const json::object& item) { return in_store(item) + in_use(item); }

double last_price(const json::object& item) {
  return store::number_or_zero(item, item_field::kLastPrice);
}

double min_threshold(const json::object& item) {
  return store::number_or_zero(item, item_field::kMinThreshold);
}

double item_value(const json::object& item) { return in_store(item) * last_price(item); }

bool is_low(const json::object& item) { return in_store(item) <= min_threshold(item); }

std::string_view stock_level(const json::object& item) {
  // Tested before is_low, because an empty item usually meets that test too. With a threshold of
  // 5, a stock of 0 gives "out", 5 gives "low" and 6 gives "ok".
  if (in_store(item) <= 0) return "out";
  return is_low(item) ? "low" : "ok";
}

std::string item_name(const json::object& item) {
  return store::text_or_empty(item, item_field::kName);
}

std::string item_unit(const json::object& item) {
  return store::text_or_empty(item, item_field::kUnit);
}

std::string item_ledger(const json::object& item) {
  return store::text_or_empty(item, item_field::kLedgerId);
}

void set_in_godown(json::object& item, std::string_view godown_id, double quantity) {
  // Indexing inserts a null when the key is missing, so the check below covers an absent map as
  // well as one of the wrong type.
  json::value& stock = item[item_field::kGodownStock];
  if (!stock.is_object()) stock = json::object();
  stock.get_object()[godown_id] = store::number_value(quantity);
}

void set_number(json::object& item, std::string_view key, double value) {
  item[key] = store::number_value(value);
}

std::string number_text(double number) { return roomvale::json::number_text(number); }

}  // namespace roomvale::inventory
