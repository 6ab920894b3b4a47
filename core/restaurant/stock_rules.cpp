/*
 * Works out what a kitchen stock edit, a movement or a disabling changes, using copies of the
 * document's lists, and hands the changed lists back in `set`. Nothing is written here, so the
 * caller has to store them. Input is checked before a list is changed and a refusal leaves by
 * exception, so no half-built change gets out. After creation an item's level changes through
 * move_stock, which logs each movement, and not through save_stock_item. A purchase also reaches
 * the books: it posts a cash payment and first gives the item a ledger if it has none.
 */
#include "core/restaurant/stock_rules.hpp"

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/common/value_limits.hpp"
#include "core/json/json_text.hpp"
#include "core/restaurant/quantity.hpp"
#include "core/restaurant/restaurant_stock.hpp"
#include "core/restaurant/stock_postings.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
namespace key = store::key;

namespace {
using store::record_list;

constexpr const char* kValidQuantity = "Enter a valid quantity";
constexpr const char* kValidPrice = "Enter a valid price";

// Blank reads as 0; negative figures are refused with the field's message,
// figures beyond the range with the range's.
double figure_or_zero(const std::optional<double>& typed, const char* refusal,
                      const limits::Range& range) {
  const double value = typed.value_or(0);
  if (value < 0) refuse(refusal);
  limits::require_within(value, range);
  return value;
}

// Answers an index rather than a reference, so that callers can use it on their own copy of the
// list.
std::size_t existing_item(const json::array& stock, std::string_view id) {
  const auto at = find_stock(stock, id);
  if (!at) refuse("Stock item not found");
  return *at;
}

// The match is exact, so another case or a stray space is refused. The constant is returned in
// place of the argument, and later comparisons and the log id rest on it.
std::string_view movement_type(std::string_view typed) {
  for (std::string_view type : {movement::kPurchase, movement::kConsume, movement::kAdjust})
    if (typed == type) return type;
  refuse("Unknown movement type: " + std::string(typed));
}

}  // namespace

// An empty id creates an item; another id must exist. The opening figure is checked on an edit
// too, but it is used just for a new item.
StockChange save_stock_item(const json::object& document, const StockItemInput& input) {
  const std::string name = trimmed(input.name);
  if (name.empty()) refuse("Item name is required");
  const double price = figure_or_zero(input.last_price, kValidPrice, limits::kAmount);
  const double threshold = figure_or_zero(input.min_threshold, kValidQuantity, limits::kQuantity);
  const double opening =
      exact_quantity(figure_or_zero(input.opening_stock, kValidQuantity, limits::kQuantity));
  // Price and quantity can each be in range while their product is not: 40 × 25 has to fit as
  // 1000.
  limits::require_within(price * opening, limits::kAmount);
  const std::string category = trimmed(input.category);
  const std::string unit = trimmed(input.unit);

  json::array stock = record_list(document, key::kRestaurantStock);
  StockChange change;
  change.created = input.id.empty();
  json::object item;
  // An edit starts from the stored record, so fields the form lacks, such as the ledger id and the
  // current level, survive.
  if (!change.created) item = stock[existing_item(stock, input.id)].get_object();
  item[stock_field::kId] = change.created ? IdSource::next(std::string(kStockIdPrefix)) : input.id;
  item[stock_field::kName] = name;
  item[stock_field::kCategory] = category.empty() ? kDefaultStockCategory : category;
  item[stock_field::kUnit] = unit.empty() ? kDefaultStockUnit : unit;
  // Left alone on an edit, since changing the level here would leave no log entry behind it.
  if (change.created) item[stock_field::kCurrentStock] = store::number_value(opening);
  item[stock_field::kLastPrice] = store::number_value(price);
  item[stock_field::kMinThreshold] = store::number_value(threshold);
  // Saving also brings back an item that disable_stock had switched off.
  item[stock_field::kIsActive] = true;

  if (change.created) {
    stock.push_back(item);
    // Opening stock is logged as a purchase but posts no payment and makes no ledger. An opening
    // of 0 leaves the logs out of `set`.
    if (opening > 0) {
      json::array logs = record_list(document, key::kRestaurantStockLogs);
      const std::int64_t now = Clock::now_ms();
      put_in_front(logs, {stock_log_record({.id = IdSource::next() + "-open",
                                            .item_id = store::record_id(item),
                                            .type = movement::kPurchase,
                                            .quantity = opening,
                                            .price = price,
                                            .date = Clock::iso_utc(now),
                                            .description = "Opening stock"})});
      change.set[key::kRestaurantStockLogs] = std::move(logs);
    }
  } else {
    // `item` is a copy, so it has to be put back; using the same index keeps the list's order.
    stock[existing_item(stock, input.id)] = item;
  }
  change.set[key::kRestaurantStock] = std::move(stock);
  change.item = std::move(item);
  return change;
}

// A purchase adds to the level, a consumption subtracts and an adjustment replaces it. With 10
// held, a quantity of 2.5 gives 12.5, 7.5 and 2.5 in turn.
StockChange move_stock(const json::object& document, const MovementInput& input) {
  const std::string_view type = movement_type(input.type);
  // Written as a negated test so that NaN is refused as well; `quantity <= 0` would let it
  // through.
  if (!(input.quantity > 0)) refuse(kValidQuantity);
  limits::require_within(input.quantity, limits::kQuantity);
  if (input.price && *input.price < 0) refuse(kValidPrice);
  if (input.price) {
    limits::require_within(*input.price, limits::kAmount);
    limits::require_within(*input.price * input.quantity, limits::kAmount);
  }

  json::array stock = record_list(document, key::kRestaurantStock);
  // Refers into the local `stock`, so each change to `item` below is already in the list that goes
  // into `set`.
  json::object& item = stock[existing_item(stock, input.id)].as_object();
  const double held = current_stock(item);
  const std::string name = store::text_or_empty(item, stock_field::kName);
  const std::string unit = store::text_or_empty(item, stock_field::kUnit);
  const double quantity = exact_quantity(input.quantity);

  double level = quantity;
  // Stays empty for a consumption or an adjustment, which is what keeps them out of the money
  // branch below.
  std::optional<double> price;
  if (type == movement::kPurchase) {
    price = input.price.value_or(last_price(item));
    level = exact_quantity(held + quantity);
    item[stock_field::kLastPrice] = store::number_value(*price);
  } else if (type == movement::kConsume) {
    // Using up the whole stock is allowed: with 3 kg held, 3 leaves 0 and 3.5 is refused.
    if (quantity > held) {
      refuse("Only " + roomvale::json::number_text(held) + " " + unit + " in stock");
    }
    level = exact_quantity(held - quantity);
  }
  item[stock_field::kCurrentStock] = store::number_value(level);

  const std::int64_t now = Clock::now_ms();
  // One stem is drawn for the whole movement, so the ids of its log, its payment and a new ledger
  // share it.
  const std::string ms = IdSource::next();
  const std::string date = Clock::iso_utc(now);
  json::array logs = record_list(document, key::kRestaurantStockLogs);
  put_in_front(logs, {stock_log_record({.id = ms + "-" + std::string(type),
                                        .item_id = input.id,
                                        .type = type,
                                        .quantity = quantity,
                                        .price = price,
                                        .date = date,
                                        .description = input.note})});

  StockChange change;
  if (price) {
    change.amount = purchase_amount(quantity, *price);
    // A purchase at price 0 still raises the level and is logged, but it posts no payment and
    // creates no ledger.
    if (*change.amount > 0) {
      if (!stock_ledger_id(item)) {
        const json::object ledger = stock_ledger_record(
            ms, name, stock_ledger_group(record_list(document, key::kLedgerGroups)));
        // Must come before the payment line is built, which reads the ledger id back from the
        // item. Later purchases find it there and reuse the ledger.
        item[stock_field::kLedgerId] = ledger.at(store::ledger_field::kId);
        json::array ledgers = record_list(document, key::kLedgers);
        ledgers.push_back(ledger);
        change.set[key::kLedgers] = std::move(ledgers);
      }
      json::array transactions = record_list(document, key::kTransactions);
      put_in_front(transactions, {purchase_line({.ms = ms,
                                                 .date = date,
                                                 .item_id = input.id,
                                                 .item_name = name,
                                                 .unit = unit,
                                                 .ledger_id = *stock_ledger_id(item),
                                                 .quantity = quantity,
                                                 .price = *price,
                                                 .note = input.note})});
      change.set[key::kTransactions] = std::move(transactions);
    }
  }
  // Copied while `stock` still owns the record, because the next line moves the list away.
  change.item = item;
  change.set[key::kRestaurantStock] = std::move(stock);
  change.set[key::kRestaurantStockLogs] = std::move(logs);
  return change;
}

// Just the active flag changes; the level, ledger and logs stay, and disabling twice gives the
// same result.
StockChange disable_stock(const json::object& document, std::string_view id) {
  json::array stock = record_list(document, key::kRestaurantStock);
  json::object& item = stock[existing_item(stock, id)].as_object();
  item[stock_field::kIsActive] = false;
  StockChange change;
  change.item = item;
  change.set[key::kRestaurantStock] = std::move(stock);
  return change;
}

// A consumption is marked with the typographic minus, not the ASCII hyphen, as in "Restaurant
// stock consume: Rice −2.5 kg". A text search has to use the same character.
std::string movement_summary(const json::object& item, std::string_view type, double quantity) {
  const char* sign = type == movement::kConsume ? "−" : "+";
  return "Restaurant stock " + std::string(type) + ": " +
         store::text_or_empty(item, stock_field::kName) + " " + sign +
         roomvale::json::number_text(quantity) + " " +
         store::text_or_empty(item, stock_field::kUnit);
}

}  // namespace roomvale::restaurant
