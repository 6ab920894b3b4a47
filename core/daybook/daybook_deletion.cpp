/*
 * Deletes vouchers and undoes what they recorded: bought stock is taken out again, consumed stock
 * is put back, restaurant orders are voided. delete_vouchers works through the ids one at a time
 * on copies of the stored lists: it erases the posting, then reverse_linked_event chooses the
 * reversal from the posting's kind and metadata. Lists, audit notes and user notices gather in one
 * Deletion, so a later id sees what an earlier one changed. Nothing is stored here: the result is
 * a change for the caller to commit, and a refusal on the way leaves the document untouched.
 */
#include "core/daybook/daybook_deletion.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/accounting/voucher_edit_rules.hpp"
#include "core/common/refuse.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/restaurant/order_operations.hpp"
#include "core/restaurant/order_record.hpp"
#include "core/restaurant/restaurant_stock.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/records/voucher_number.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace field = store::transaction_field;
namespace kind = store::posting_kind;
using store::record_list;

// The lists a deletion may change, copied from the stored document once,
// when first needed.
class Lists {
 public:
  explicit Lists(const json::object& document) : document_(document) {}

  // Adding a list can move the arrays handed out before, so a reference from here must not be kept
  // across a call that may load another list; take it again by name.
  json::array& of(std::string_view name) {
    auto found = lists_.find(name);
    if (found == lists_.end())
      found = lists_.emplace(std::string(name), json::value(record_list(document_, name))).first;
    return found->value().as_array();
  }
  // Holds the lists that were asked for, including one that was searched and left unchanged; a
  // list not asked for stays out of the change.
  json::object take() && { return std::move(lists_); }

 private:
  const json::object& document_;
  json::object lists_;
};

struct Deletion {
  Lists lists;
  DayBookChange change;
  json::array notices;
  std::int64_t now_ms = 0;

  void notice(std::string_view level, std::string text) {
    notices.emplace_back(json::object{{"level", level}, {"text", std::move(text)}});
  }
};

const json::value* meta_value(const json::object& posting, std::string_view name) {
  const auto* meta = store::object_field(posting, field::kMetadata);
  return meta != nullptr ? meta->if_contains(name) : nullptr;
}

// An id stored as anything but text reads as "", which the reversals treat as missing.
std::string meta_text(const json::object& posting, std::string_view name) {
  const auto* value = meta_value(posting, name);
  return value != nullptr && value->is_string() ? std::string(value->get_string()) : "";
}

std::optional<double> meta_number(const json::object& posting, std::string_view name) {
  return store::numeric_value(meta_value(posting, name));
}

std::optional<std::size_t> index_of(const json::array& list, std::string_view id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto* record = list[i].if_object();
    if (record == nullptr) continue;
    const auto* stored = record->if_contains("id");
    if (stored != nullptr && stored->is_string() && stored->get_string() == id) return i;
  }
  return std::nullopt;
}

std::string quantity_text(double quantity) { return inventory::number_text(quantity); }

// ---- restaurant ----------------------------------------------------------

void reverse_restaurant_purchase(Deletion& d, const json::object& posting,
                                 const std::string& item_id, double quantity) {
  json::array& stock = d.lists.of(key::kRestaurantStock);
  const auto at = restaurant::find_stock(stock, item_id);
  if (!at) return;
  json::object& item = stock[*at].as_object();
  // Held at 0: a purchase of 5 taken back from a stock of 3 leaves 0, not −2.
  item[restaurant::stock_field::kCurrentStock] =
      store::number_value(std::max(0.0, restaurant::current_stock(item) - quantity));
  const std::string name = store::text_or_empty(item, restaurant::stock_field::kName);
  d.change.notes.push_back({"inventory",
                            "delete",
                            "Restaurant stock reversed: " + name + " −" + quantity_text(quantity),
                            {.entity_id = item_id,
                             .amount = store::number_or_zero(posting, field::kAmount),
                             .metadata = json::object{{"reason", "finance_entry_deleted"}}}});
  d.notice("success", "Restaurant stock reversed: −" + quantity_text(quantity) + " " + name);
}

void void_restaurant_order(Deletion& d, const std::string& order_id) {
  namespace of = restaurant::order_field;
  json::array& orders = d.lists.of(key::kRestaurantOrders);
  const auto at = index_of(orders, order_id);
  if (!at) return;
  // A copy, because the list it lies in is moved away below and the note still needs the reference
  // and the total.
  const json::object order = orders[*at].get_object();
  // The order module reads the lists as this deletion has left them
  // (moved, not copied: the posting list is large).
  constexpr std::string_view kRead[] = {key::kTransactions, key::kRestaurantOrders,
                                        key::kRestaurantStock, key::kRestaurantStockLogs};
  json::object view;
  for (const auto name : kRead) view.emplace(name, std::move(d.lists.of(name)));
  json::object changed = restaurant::void_after_deleted_line(view, order_id, d.now_ms);
  // Every list goes back, from `changed` when the order module returned it and otherwise from
  // `view`. One left out would stay empty in `d.lists` and be committed empty, so the early return
  // below must come after this loop.
  for (const auto name : kRead) {
    json::value* updated = changed.if_contains(name);
    d.lists.of(name) = std::move(updated != nullptr ? *updated : view.at(name)).as_array();
  }
  if (changed.empty()) return;  // already voided
  const std::string reference = store::text_or_empty(order, of::kReference);
  d.change.notes.push_back({"system",
                            "delete",
                            "Restaurant order " + reference + " voided via finance entry deletion",
                            {.entity_id = order_id,
                             .amount = store::number_or_zero(order, of::kTotal),
                             .metadata = json::object{{"reason", "finance_entry_deleted"}}}});
  d.notice("success", "Restaurant order " + reference + " voided — stock restored");
}

// ---- hotel stock -----------------------------------------------------------

bool same_consumption_pair(const json::object& a, const json::object& b) {
  const auto text = [](const json::object& p, std::string_view f) {
    return store::text_or_empty(p, f);
  };
  // `a` is the posting being deleted and `b` a candidate for its other side: opposite in debit and
  // credit, equal in item, quantity, godown, date and amount. A marked `b` is passed over, so
  // identical consumptions pair off one by one: with D1, C1, D2, C2 alike, deleting D1 marks C1,
  // and deleting D2 then marks C2.
  return store::posting_kind_of(b) == kind::kInventoryConsume &&
         store::read_is_debit(a) != store::read_is_debit(b) &&
         meta_text(a, "itemId") == meta_text(b, "itemId") &&
         meta_number(a, "quantity") == meta_number(b, "quantity") &&
         meta_text(a, "godownId") == meta_text(b, "godownId") &&
         text(a, field::kDate) == text(b, field::kDate) &&
         store::number_or_zero(a, field::kAmount) == store::number_or_zero(b, field::kAmount) &&
         !store::posting_flag(b, kStockReturnedMark);
}

// Deleting either side of a consumption returns the stock, and this mark keeps the other side from
// returning it again. It is written into the transactions list, so it holds for a partner later in
// the same call and, once committed, for a later call. With 4 consumed, deleting the first side
// adds 4 and deleting the second adds nothing.
void mark_partner_returned(Deletion& d, const json::object& posting) {
  for (auto& entry : d.lists.of(key::kTransactions)) {
    auto* other = entry.if_object();
    if (other == nullptr || !same_consumption_pair(posting, *other)) continue;
    store::posting_metadata(*other)[kStockReturnedMark] = true;
    return;
  }
}

// The log the posting's movement wrote: same item, quantity, movement and
// (when the posting names one) godown, dated closest to the posting.
bool remove_movement_log(Deletion& d, const json::object& posting, const std::string& item_id,
                         double quantity, std::string_view movement, const std::string& godown) {
  namespace lf = inventory::log_field;
  json::array& logs = d.lists.of(key::kInventoryLogs);
  const auto posted_at = store::parse_iso_instant(store::text_or_empty(posting, field::kDate));
  std::optional<std::size_t> best;
  double best_gap = 0;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const auto* log = logs[i].if_object();
    if (log == nullptr || store::text_or_empty(*log, lf::kItemId) != item_id) continue;
    if (inventory::log_quantity(*log) != quantity || inventory::movement_of(*log) != movement)
      continue;
    if (!godown.empty() && store::text_or_empty(*log, lf::kGodownId) != godown) continue;
    const auto logged_at = store::parse_iso_instant(store::text_or_empty(*log, lf::kDate));
    // Without both dates the gap is infinite, so such a log is taken only when no match has a
    // measurable gap. On equal gaps the one earlier in the list stays. For a posting at 10:00 and
    // logs at 09:58 and 10:01, the second is removed.
    const double gap = posted_at && logged_at ? std::fabs(double(*posted_at - *logged_at))
                                              : std::numeric_limits<double>::infinity();
    if (!best || gap < best_gap) {
      best = i;
      best_gap = gap;
    }
  }
  if (!best) return false;
  logs.erase(logs.begin() + static_cast<std::ptrdiff_t>(*best));
  return true;
}

void reverse_hotel_stock(Deletion& d, const json::object& posting, const std::string& item_id,
                         double quantity, bool purchase) {
  // A purchase skips this pair check. For a consumption the partner is marked before the item is
  // looked up, so if the item is gone the warning below is given once for the pair.
  if (!purchase) {
    if (store::posting_flag(posting, kStockReturnedMark)) return;  // its partner gave it back
    mark_partner_returned(d, posting);
  }
  json::array& items = d.lists.of(key::kInventory);
  const auto at = index_of(items, item_id);
  if (!at) {
    d.notice("warning", "Inventory item not found — stock not reversed");
    return;
  }
  json::object& item = items[*at].as_object();
  const std::string godown = meta_text(posting, "godownId");
  // Deleting undoes the movement: with 12 in stock, deleting a purchase of 5 leaves 7 and deleting
  // a consumption of 5 leaves 17.
  const double step = purchase ? -quantity : quantity;
  if (!godown.empty())
    inventory::set_in_godown(item, godown,
                             std::max(0.0, inventory::in_godown(item, godown) + step));
  inventory::set_number(
      item, inventory::item_field::kCurrentStock,
      std::max(0.0, store::number_or_zero(item, inventory::item_field::kCurrentStock) + step));
  // A log that cannot be found does not stop the reversal; the note records the outcome under
  // logRemoved.
  const bool log_removed = remove_movement_log(
      d, posting, item_id, quantity,
      purchase ? inventory::movement_kind::kPurchase : inventory::movement_kind::kConsume, godown);
  const std::string name = inventory::item_name(item);
  const std::string unit = inventory::item_unit(item);
  const std::string amount = quantity_text(quantity) + " " + unit + " " + name;
  d.change.notes.push_back({"inventory",
                            "delete",
                            "Stock reversed — deleted finance entry for " +
                                std::string(purchase ? "purchase" : "consumption") + " of " +
                                amount,
                            {.entity_id = item_id,
                             .metadata = json::object{{"godownId", godown},
                                                      {"qty", store::number_value(quantity)},
                                                      {"logRemoved", log_removed}}}});
  d.notice("success", "Stock reversed: " + std::string(purchase ? "−" : "+") + amount);
}

// Chooses the reversal by kind. The restaurant stock purchase is tested before the "restaurant_"
// prefix, so it is reversed by item and quantity and not taken for an order line. A posting
// without the metadata its reversal needs, or of another kind, is deleted with nothing reversed.
void reverse_linked_event(Deletion& d, const json::object& posting) {
  const std::string posting_kind = store::posting_kind_of(posting);
  const std::string item_id = meta_text(posting, "itemId");
  const auto quantity = meta_number(posting, "quantity");
  if (posting_kind == kind::kRestaurantStockPurchase) {
    if (!item_id.empty() && quantity) reverse_restaurant_purchase(d, posting, item_id, *quantity);
    return;
  }
  if (posting_kind.rfind("restaurant_", 0) == 0) {
    const std::string order_id = meta_text(posting, "orderId");
    if (!order_id.empty()) void_restaurant_order(d, order_id);
    return;
  }
  const bool purchase = posting_kind == kind::kInventoryPurchase;
  if ((purchase || posting_kind == kind::kInventoryConsume) && !item_id.empty() && quantity)
    reverse_hotel_stock(d, posting, item_id, *quantity, purchase);
}

}  // namespace

// Deletes the ids it can find and refuses when the list is empty or none is found: of three ids
// with one already gone, two are deleted and `removed` is 2. With unique record ids, an id named
// twice finds nothing the second time and is not counted again.
DayBookChange delete_vouchers(const json::object& document, const std::vector<std::string>& ids,
                              bool bulk, std::int64_t now_ms) {
  if (ids.empty()) refuse("Select at least one entry");
  Deletion d{Lists(document), {}, {}, now_ms};
  json::array removed_ids;
  double removed_amount = 0;
  for (const std::string& id : ids) {
    // Taken anew for each id, since the reversal of the one before may have loaded more lists or
    // replaced this one.
    json::array& transactions = d.lists.of(key::kTransactions);
    const auto at = index_of(transactions, id);
    if (!at) continue;
    // Read into an object of its own before the erase takes the record away. `at` below throws on
    // a missing key, so this relies on read_legacy_transaction leaving the ledger and payment mode
    // fields present.
    const json::object posting = store::read_legacy_transaction(transactions[*at].get_object());
    transactions.erase(transactions.begin() + static_cast<std::ptrdiff_t>(*at));
    const std::string voucher_type = store::numbering_type(posting);
    const std::string category = store::text_or_empty(posting, field::kCategory);
    const double amount = store::number_or_zero(posting, field::kAmount);
    if (bulk) {
      d.change.notes.push_back(
          {"transaction",
           "delete",
           "Bulk delete: " + voucher_type + " — " + category + " " + rupee_text(amount),
           {.entity_id = id,
            .amount = amount,
            .metadata = json::object{{"id", id},
                                     {"ledgerId", posting.at(field::kLedgerId)},
                                     {"paymentMode", posting.at(field::kPaymentMode)},
                                     {"bulk", true}}}});
    } else {
      d.change.notes.push_back(
          {"transaction",
           "delete",
           "Deleted " + voucher_type + " voucher — " +
               (category.empty() ? "Unknown ledger" : category),
           {.entity_id = id,
            .amount = amount,
            .metadata =
                json::object{{"ledgerId", posting.at(field::kLedgerId)}, {"category", category}}}});
    }
    removed_ids.emplace_back(id);
    removed_amount += amount;
    // The posting is already out of the list, so the order module works on transactions without
    // it.
    reverse_linked_event(d, posting);
  }
  if (removed_ids.empty()) refuse("Entry no longer exists. Refresh the page and try again.");

  const std::size_t n = removed_ids.size();
  if (bulk) {
    // Added last, and the commit puts the last note on top, so the summary stands above the
    // entries it sums up.
    d.change.notes.push_back(
        {"transaction",
         "delete",
         "Bulk deleted " + std::to_string(n) + " voucher(s)",
         {.amount = removed_amount,
          .metadata = json::object{{"ids", removed_ids}, {"bulkSummary", true}, {"count", n}}}});
    // Goes in front of the notices of the reversals. A single deletion adds no such line, so its
    // notices speak only of linked stock and orders.
    d.notices.insert(d.notices.begin(),
                     json::object{{"level", "success"}, {"text", entries_text(n) + " deleted"}});
  }
  d.change.result = json::object{{"removed", n}, {"notices", std::move(d.notices)}};
  d.change.set = std::move(d.lists).take();
  return std::move(d.change);
}

}  // namespace roomvale::accounting
