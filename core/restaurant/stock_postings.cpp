/*
 * Builds the accounting records behind restaurant stock: an item's ledger, the payment line of a
 * purchase and the journal pair of a consumption. The builders only return JSON and leave storing
 * it to the caller, who can use put_in_front to add lines to a list. A purchase debits the ledger
 * it is given and a consumption credits its own, so using one ledger for both makes it follow the
 * value on hand.
 */
#include "core/restaurant/stock_postings.hpp"

#include "core/accounting/posting.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;

namespace {

constexpr std::string_view kStockInHand = "Stock-in-hand";
constexpr std::string_view kStockInHandGroupId = "11";

// The full name is needed because json alone means boost::json in this namespace.
std::string quantity_text(double quantity) { return roomvale::json::number_text(quantity); }

}  // namespace

// Matches the group name exactly, case included, and takes the first hit. Without a match it
// answers the fixed id, which is not looked up in the list.
std::string stock_ledger_group(const json::array& ledger_groups) {
  for (const json::value& group : ledger_groups) {
    if (group.is_object() &&
        store::text_or_empty(group.get_object(), store::ledger_field::kName) == kStockInHand)
      return store::record_id(group.get_object());
  }
  return std::string(kStockInHandGroupId);
}

// The suffix is fixed, so the id is only as unique as ms.
json::object stock_ledger_record(std::string_view ms, std::string_view item_name,
                                 std::string_view group_id) {
  return json::object{{store::ledger_field::kId, std::string(ms) + "_rstk_lg"},
                      {store::ledger_field::kName, "Restaurant: " + std::string(item_name)},
                      {store::ledger_field::kGroupId, group_id},
                      {store::ledger_field::kOpeningBalance, 0}};
}

double purchase_amount(double quantity, double price) {
  return store::round_rupees(quantity * price);
}

json::object purchase_line(const Purchase& p) {
  // A note replaces the whole generated text. Without one, 2.5 kg of Rice reads "Restaurant:
  // purchased 2.5 kg of Rice".
  const std::string description = !p.note.empty()
                                      ? p.note
                                      : "Restaurant: purchased " + quantity_text(p.quantity) + " " +
                                            p.unit + " of " + p.item_name;
  return accounting::posting_record(
      {.voucher_type = "Payment",
       .ledger_id = p.ledger_id,
       .category = p.item_name,
       .type = "Asset",
       .amount = p.quantity * p.price,
       .is_debit = true,
       .payment_mode = "Cash",
       .date = p.date,
       .description = description,
       .metadata = json::object{{store::transaction_meta::kType,
                                 store::posting_kind::kRestaurantStockPurchase},
                                {"itemId", p.item_id},
                                {"item", p.item_name},
                                {"quantity", store::number_value(p.quantity)},
                                {"rate", store::number_value(p.price)}},
       .id = p.ms + "-rstkbuy",
       .numbered = false});
}

json::array consumption_pair(const Consumption& c) {
  // Fills in what both lines share, above all the amount: equal sums on the debit and credit side
  // keep the journal balanced.
  const auto line = [&](std::string_view suffix, std::string_view ledger, std::string_view type,
                        std::string_view category, bool debit, std::string description) {
    return accounting::posting_record(
        {.voucher_type = "Journal",
         .ledger_id = std::string(ledger),
         .category = std::string(category),
         .type = std::string(type),
         .amount = c.amount,
         .is_debit = debit,
         .payment_mode = "Journal",
         .date = c.date,
         .description = std::move(description),
         .metadata =
             json::object{{store::transaction_meta::kType, store::posting_kind::kRestaurantConsume},
                          {"itemId", c.item_id},
                          {"item", c.item_name},
                          {"quantity", store::number_value(c.quantity)},
                          {"orderId", c.order_id},
                          {"orderRef", c.order_ref}},
         .id = c.n + std::string(suffix),
         .numbered = false});
  };
  const std::string label = "Restaurant: " + c.label;
  // The credit takes the value out of the item's ledger and the debit books it as an expense. Only
  // the credit line's text tells the quantity.
  return json::array{line("-cr", c.ledger_id, "Asset", c.item_name, false,
                          label + " (consumed " + quantity_text(c.quantity) + " " + c.unit + ")"),
                     line("-dr", store::system_ledger::kStockConsumption, "Expense",
                          "Stock Consumption", true, label)};
}

// The new lines end up in reverse order, as if each were pushed to the front in turn: [a, b] put
// before [x] gives [b, a, x].
void put_in_front(json::array& list, const json::array& lines) {
  json::array front;
  front.reserve(lines.size() + list.size());
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) front.push_back(*it);
  for (json::value& value : list) front.push_back(std::move(value));
  list = std::move(front);
}

}  // namespace roomvale::restaurant
