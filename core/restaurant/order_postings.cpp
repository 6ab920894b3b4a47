/*
 * Turns an order's money figures into accounting records, and recognises those records again later
 * so that they can be taken out of the books. The three builders fill a Line and hand it to
 * record; the sale and add-on builders go through push_when_due, which leaves out amounts too
 * small to post. Metadata written at creation is the link back to the order: posting_of_order
 * reads it, and without_order_postings relies on that answer. No state is held between calls, and
 * the inputs are left unchanged, so storing the results is up to the caller.
 */
#include "core/restaurant/order_postings.hpp"

#include "core/accounting/posting.hpp"
#include "core/restaurant/order_record.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
namespace tf = store::transaction_field;
namespace ledger = store::system_ledger;

namespace {

constexpr std::string_view kFnbSales = "F&B Sales";
constexpr std::string_view kFnbTax = "F&B Tax";
constexpr std::string_view kDiscountAllowed = "Discount Allowed";
constexpr std::string_view kTabReceivable = "Restaurant Tab — A/R";

// Filled by position at each call site, so reordering or inserting a field shifts values silently
// wherever the types still fit. The views are copied into strings by record while the Line is
// still alive.
struct Line {
  std::string id;
  std::string_view voucher_type;
  std::string_view type;
  std::string_view ledger_id;
  std::string_view category;
  double amount = 0;
  std::string description;
  std::string payment_mode;
  // True for the discount and for opening the receivable; false for revenue, tax and money
  // received on a tab.
  bool is_debit = false;
  json::object metadata;
};

// Dated now, the order's reference as receipt number, numbered by the next load.
json::object record(const Line& line, std::int64_t now_ms, const std::string& reference) {
  return accounting::posting_record({.voucher_type = std::string(line.voucher_type),
                                     .ledger_id = std::string(line.ledger_id),
                                     .category = std::string(line.category),
                                     .type = std::string(line.type),
                                     .amount = line.amount,
                                     .is_debit = line.is_debit,
                                     .payment_mode = line.payment_mode,
                                     .at_ms = now_ms,
                                     .description = line.description,
                                     .metadata = line.metadata,
                                     .id = line.id,
                                     .numbered = false,
                                     .fields = {{tf::kReceiptNo, reference}}});
}

// The test uses the rounded amount, but the Line goes on with its exact figure. Zero, negative and
// sub-rupee results add nothing, so callers can't assume that a call adds a record.
void push_when_due(json::array& out, const Line& line, std::int64_t now_ms,
                   const std::string& reference) {
  if (store::round_rupees(line.amount) >= 1) out.push_back(record(line, now_ms, reference));
}

// Gives "1 item", but "0 items" and "3 items".
std::string counted(std::size_t n, std::string_view one) {
  return std::to_string(n) + " " + std::string(one) + (n == 1 ? "" : "s");
}

// The "orderId" key must stay in step with posting_of_order. Add-on tax, add-on receivable and
// payment records carry no "orderRef", so this key is their only link to the order.
json::object meta(std::string_view kind, const std::string& order_id) {
  return json::object{{store::transaction_meta::kType, kind}, {"orderId", order_id}};
}

}  // namespace

// Revenue is posted before discount, and the discount is a debit of its own. With subtotal 500,
// tax 25, discount 50 and total 475, a postpaid order credits 500 + 25 and debits 50 + 475. A
// prepaid one has no receivable line, so its net credit of 475 stands in the payment mode.
json::array sale_lines(const json::object& order, const std::string& payment_mode,
                       std::int64_t now_ms) {
  const std::string id = store::record_id(order);
  const std::string reference = store::text_or_empty(order, order_field::kReference);
  const std::string paid_by = store::text_or_empty(order, order_field::kPaymentType);
  // An empty or unknown payment type counts as postpaid.
  const bool prepaid = paid_by == payment_type::kPrepaid;
  const double subtotal = order_money(order, order_field::kSubtotal);
  const double tax = order_money(order, order_field::kTax);
  const double discount = order_money(order, order_field::kDiscount);
  const double total = order_money(order, order_field::kTotal);
  // Postpaid orders ignore the payment_mode argument, because no money has been received yet.
  const std::string mode = prepaid ? payment_mode : "Journal";
  std::int64_t n = now_ms + 1000;
  // Increments before use, so with now_ms 5000 the first id starts with 6001. Numbers go to the
  // lines attempted, not to fixed kinds: without tax, the discount takes 6002. A line dropped by
  // push_when_due has still used up its number.
  const auto next = [&](std::string_view suffix) {
    return std::to_string(++n) + std::string(suffix);
  };
  // Carries the reference as well as the id, so posting_of_order can match a sale line by either
  // one.
  const auto sale_meta = [&](std::string_view kind) {
    json::object m = meta(kind, id);
    m["orderRef"] = reference;
    return m;
  };

  json::array out;
  if (subtotal > 0) {
    json::object m = sale_meta(store::posting_kind::kRestaurantRevenue);
    m["paymentType"] = paid_by;
    // A postpaid order discounted down to a total of 0 is a "Sales" voucher, since no receivable
    // line will follow it; with a total above 0 it is a "Journal" paired with that receivable. The
    // caption counts order lines, not quantities.
    push_when_due(out,
                  {next("-rev"), prepaid ? "Receipt" : (total > 0 ? "Journal" : "Sales"), "Income",
                   ledger::kFnbRevenue, kFnbSales, subtotal,
                   "Order " + reference + " — " + counted(order_lines(order).size(), "item"), mode,
                   false, std::move(m)},
                  now_ms, reference);
  }
  if (tax > 0)
    push_when_due(
        out,
        {next("-tax"), "Journal", "Liability", ledger::kRestaurantTax, kFnbTax, tax,
         "Tax on " + reference, mode, false, sale_meta(store::posting_kind::kRestaurantTax)},
        now_ms, reference);
  if (discount > 0)
    push_when_due(out,
                  {next("-disc"), "Journal", "Expense", ledger::kDiscountAllowed, kDiscountAllowed,
                   discount, "Discount on " + reference, mode, true,
                   sale_meta(store::posting_kind::kRestaurantDiscount)},
                  now_ms, reference);
  if (!prepaid && total > 0)
    push_when_due(out,
                  {next("-ar"), "Journal", "Asset", ledger::kRestaurantAr, kTabReceivable, total,
                   "Tab opened for " + reference, "Journal", true,
                   sale_meta(store::posting_kind::kRestaurantArOpen)},
                  now_ms, reference);
  return out;
}

// Amounts come from `added` alone; the order supplies just its id and reference. Adding 300 with
// tax 15 credits 300 and 15 and debits the receivable by 315. Id numbers are fixed per kind here,
// so a missing tax line leaves a gap instead of moving the receivable's number.
json::array add_on_lines(const json::object& order, const AddOn& added, std::int64_t now_ms) {
  const std::string id = store::record_id(order);
  const std::string reference = store::text_or_empty(order, order_field::kReference);
  const std::string caption = "Tab " + reference + " +" + std::to_string(added.lines) + " item(s)";
  json::array out;
  if (added.subtotal > 0) {
    json::object m = meta(store::posting_kind::kRestaurantRevenue, id);
    m["orderRef"] = reference;
    m["addOn"] = true;
    push_when_due(out,
                  {std::to_string(now_ms) + "-rev2", "Sales", "Income", ledger::kFnbRevenue,
                   kFnbSales, added.subtotal, caption, "Journal", false, std::move(m)},
                  now_ms, reference);
  }
  if (added.tax > 0)
    push_when_due(out,
                  {std::to_string(now_ms + 1) + "-tax2", "Journal", "Liability",
                   ledger::kRestaurantTax, kFnbTax, added.tax, "Tax on " + reference + " (add-on)",
                   "Journal", false, meta(store::posting_kind::kRestaurantTax, id)},
                  now_ms, reference);
  if (added.subtotal + added.tax > 0) {
    json::object m = meta(store::posting_kind::kRestaurantArOpen, id);
    m["addOn"] = true;
    push_when_due(
        out,
        {std::to_string(now_ms + 2) + "-ar2", "Journal", "Asset", ledger::kRestaurantAr,
         kTabReceivable, added.subtotal + added.tax, caption, "Journal", true, std::move(m)},
        now_ms, reference);
  }
  return out;
}

// Skips push_when_due, so a record comes back whatever the amount; the caller decides whether a
// payment is due. Being a credit, it reduces what the opening debit put on the receivable: 200
// paid against 475 leaves 275.
json::object tab_payment_line(const json::object& order, double amount, const std::string& mode,
                              const std::string& payment_id, const std::string& id,
                              std::int64_t now_ms, const std::string& booking_id) {
  const std::string reference = store::text_or_empty(order, order_field::kReference);
  json::object m = meta(store::posting_kind::kRestaurantArPayment, store::record_id(order));
  // Exactly one of the two keys is written. When a booking id is given, payment_id is not
  // recorded.
  if (booking_id.empty())
    m["paymentId"] = payment_id;
  else
    m["settledViaBooking"] = booking_id;
  return record({id, "Receipt", "Asset", ledger::kRestaurantAr, kTabReceivable, amount,
                 "Payment on " + reference, mode, false, std::move(m)},
                now_ms, reference);
}

// Values that aren't objects, or have no metadata object, answer false, and both keys are
// type-checked before their text is read. The empty-reference test keeps an order without a
// reference from claiming each posting whose "orderRef" is empty.
bool posting_of_order(const json::value& posting, const std::string& order_id,
                      const std::string& reference) {
  const json::object* record = posting.if_object();
  const json::object* m = record ? store::object_field(*record, tf::kMetadata) : nullptr;
  if (m == nullptr) return false;
  const json::value* id = m->if_contains("orderId");
  const json::value* ref = m->if_contains("orderRef");
  return (id && id->is_string() && id->get_string() == order_id) ||
         (ref && ref->is_string() && !reference.empty() && ref->get_string() == reference);
}

// Builds a new array with the remaining postings in their old relative order. Sale, add-on and
// payment records of the order all go, since each carries its id.
json::array without_order_postings(const json::array& transactions, const std::string& order_id,
                                   const std::string& reference) {
  json::array kept;
  kept.reserve(transactions.size());
  for (const json::value& posting : transactions) {
    if (!posting_of_order(posting, order_id, reference)) kept.push_back(posting);
  }
  return kept;
}

}  // namespace roomvale::restaurant
