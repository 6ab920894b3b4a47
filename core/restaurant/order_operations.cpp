/*
 * Works out what placing, extending, paying, voiding, refunding or settling an order changes in
 * the store document. The document is only read: each operation edits copies and returns whole
 * replacement lists, which the caller must save. The usual path is to check the input, find the
 * order in the current document, check its status, edit the copy, and derive stock and postings
 * from the same document. Refusals throw, so a refused call returns no partial change. Because
 * lists are replaced whole, a result must be applied to the document it was computed from, or
 * changes made in between are lost.
 */
#include "core/restaurant/order_operations.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/common/value_limits.hpp"
#include "core/documents/amounts.hpp"
#include "core/restaurant/order_postings.hpp"
#include "core/restaurant/order_pricing.hpp"
#include "core/restaurant/order_record.hpp"
#include "core/restaurant/order_stock.hpp"
#include "core/restaurant/quantity.hpp"
#include "core/restaurant/stock_postings.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;
namespace key = store::key;
namespace of = order_field;

namespace {
using store::record_list;

// Reduces priced lines to menu item and quantity, the shape stock_requirement takes. Stock thus
// follows the lines price_cart returned, not the raw input. Every entry must be an object, as
// get_object does not check.
std::vector<OrderLine> as_order_lines(const json::array& priced) {
  std::vector<OrderLine> lines;
  for (const json::value& line : priced) {
    const json::object& fields = line.get_object();
    lines.push_back({store::text_or_empty(fields, line_field::kMenuItemId),
                     store::number_or_zero(fields, line_field::kQty)});
  }
  return lines;
}

// The orders list and the order being changed, found again in the current
// document (the screen's copy may be stale).
struct HeldOrder {
  // A copy of the stored list. order() refers into it, so edits reach the result once the list is
  // moved into a set; anything needed afterwards must be copied out before that move.
  json::array orders;
  std::size_t at = 0;
  json::object& order() { return orders[at].as_object(); }
  std::string reference() { return store::text_or_empty(order(), of::kReference); }
};

// An unknown id throws a Failed error rather than a refusal of the input, since the order may have
// gone since the screen loaded it.
HeldOrder held_order(const json::object& document, const std::string& order_id) {
  HeldOrder held{record_list(document, key::kRestaurantOrders)};
  const auto at = find_order(held.orders, order_id);
  if (!at) throw CommandError(ErrorKind::Failed, "Tab " + order_id + " no longer exists");
  held.at = *at;
  return held;
}

// Paid and voided orders are both turned away, and the message names the status found.
void require_open(HeldOrder& held) {
  const std::string status = order_status_of(held.order());
  if (status != order_status::kOpen) refuse("Tab " + held.reference() + " is already " + status);
}

// Stock, logs and postings with `lines` then the stock's consumption lines
// in front of the postings.
void put_stock_and_postings(json::object& set, const json::object& document, Deduction deduction,
                            json::array lines) {
  // With 2 lines, 3 consumption lines and 10 stored transactions, the new list has 15 in that
  // order. The old ones are read from the document, not from `set`, so a second call on the same
  // set would overwrite the first call's postings.
  json::array transactions;
  const json::array& existing = record_list(document, key::kTransactions);
  transactions.reserve(lines.size() + deduction.voucher_lines.size() + existing.size());
  for (auto& line : lines) transactions.push_back(std::move(line));
  for (auto& line : deduction.voucher_lines) transactions.push_back(std::move(line));
  for (const auto& line : existing) transactions.push_back(line);
  set[key::kRestaurantStock] = std::move(deduction.stock);
  set[key::kRestaurantStockLogs] = std::move(deduction.logs);
  set[key::kTransactions] = std::move(transactions);
}

// Pass only lines whose stock has not been taken yet. The document stays as it is; the new stock,
// logs and voucher lines come back in the Deduction for put_stock_and_postings to store.
Deduction deduct(const json::object& document, const json::array& priced, const std::string& label,
                 const OrderRef& ref, std::int64_t now_ms) {
  const StockRequirement need =
      stock_requirement(record_list(document, key::kMenuItems), as_order_lines(priced));
  return deduct_for_order(record_list(document, key::kRestaurantStock),
                          record_list(document, key::kRestaurantStockLogs), need, label, ref,
                          now_ms);
}

// The discount is not written here: place_order sets it itself, and add_to_tab keeps the stored
// one.
void set_totals(json::object& order, const PricedCart& totals) {
  order[of::kSubtotal] = store::number_value(totals.subtotal);
  order[of::kTax] = store::number_value(totals.tax);
  order[of::kTotal] = store::number_value(totals.total);
}

// A total of 450 with 500 paid gives 0, not -50, so a stored balance is never negative.
double balance_of(double total, double paid) { return std::max(0.0, exact_quantity(total - paid)); }

// The customer an order is tied to; a new walk-in's record goes to `added`.
std::string order_customer(const json::object& document, const PlaceInput& input,
                           const json::array& customers, std::optional<json::object>& added) {
  // For an inside order the booking alone decides the customer; the id, name and phone in the
  // input are not used to choose one.
  if (input.type == order_type::kInside) {
    for (const json::value& value : record_list(document, key::kBookings)) {
      if (value.is_object() && store::record_id(value.get_object()) == input.booking_id)
        return store::text_or_empty(value.get_object(), store::booking_field::kCustomerId);
    }
    refuse("Booking not found");
  }
  // An id without a matching record is not refused but falls through to the phone search and,
  // failing that, to a new record.
  if (!input.customer_id.empty()) {
    for (const json::value& value : customers) {
      if (value.is_object() && store::record_id(value.get_object()) == input.customer_id)
        return input.customer_id;
    }
  }
  const std::string phone = trimmed(input.customer_phone);
  // An empty phone matches nobody, so each such walk-in gets a separate record. A matched customer
  // keeps the stored name, even when the input gives another.
  if (const auto at = match_restaurant_guest(customers, phone))
    return store::record_id(customers[*at].get_object());
  const std::string id = IdSource::next("cust_r_");
  added.emplace(json::object{{store::customer_field::kId, id},
                             {store::customer_field::kName, trimmed(input.customer_name)},
                             {store::customer_field::kPhone, phone},
                             {store::customer_field::kEmail, ""}});
  return id;
}

void check_place_input(const PlaceInput& input) {
  if (input.type != order_type::kInside && input.type != order_type::kOutside)
    refuse("type must be inside or outside");
  if (input.payment_type != payment_type::kPrepaid && input.payment_type != payment_type::kPostpaid)
    refuse("paymentType must be prepaid or postpaid");
  // A postpaid order may leave the mode empty, since no money changes hands yet, but a mode that
  // is given must be valid.
  if (input.payment_type == payment_type::kPrepaid || !input.payment_mode.empty())
    check_payment_mode(input.payment_mode);
  check_cart_input(input.lines, input.discount);
}

json::object payment_record(const std::string& id, const std::string& date, double amount,
                            const std::string& mode) {
  return json::object{{payment_field::kId, id},
                      {payment_field::kDate, date},
                      {payment_field::kAmount, store::number_value(amount)},
                      {payment_field::kMode, mode}};
}

}  // namespace

// The comparison is exact: "cash" and an empty mode are both refused.
void check_payment_mode(const std::string& mode) {
  if (mode != "Cash" && mode != "Bank" && mode != "Online")
    refuse("Payment mode must be Cash, Bank or Online");
}

// Checks and prices the cart before drawing any id or number. A prepaid order is stored as paid
// with its one payment, a postpaid one as an open tab owing the full total. The returned amount is
// the order's total in both cases.
OrderChange place_order(const json::object& document, const PlaceInput& input,
                        std::int64_t now_ms) {
  check_place_input(input);
  const std::string now = Clock::iso_utc(now_ms);
  const RestaurantSettings settings = settings_from(document.contains(key::kRestaurantSettings)
                                                        ? document.at(key::kRestaurantSettings)
                                                        : json::value(nullptr));
  const PricedCart cart = price_cart(record_list(document, key::kMenuItems), settings, input.lines,
                                     input.discount, now);
  if (cart.lines.empty()) refuse("Add at least one item to the cart");
  // The limit includes tax: a subtotal of 100 with tax of 5 allows a discount of 105. Both sides
  // are rounded first, so a difference that vanishes in rounding does not refuse a full discount.
  if (store::round_rupees(cart.discount) > store::round_rupees(cart.subtotal + cart.tax))
    refuse("Discount cannot exceed the bill (₹" +
           documents::format_rupees(cart.subtotal + cart.tax, false) + ")");
  const bool inside = input.type == order_type::kInside;
  if (inside && input.booking_id.empty()) refuse("Pick a hotel guest / booking");
  if (trimmed(input.customer_name).empty()) refuse("Enter customer name");
  const bool prepaid = input.payment_type == payment_type::kPrepaid;
  // A full discount passes the check above but is refused here for a prepaid order, which would
  // otherwise record a payment of nothing. A tab may start at zero.
  if (prepaid && cart.total <= 0) refuse("Total cannot be zero");

  json::object set;
  const json::array& customers = record_list(document, key::kCustomers);
  std::optional<json::object> new_customer;
  const std::string customer_id = order_customer(document, input, customers, new_customer);
  // The customers list joins the set only when a record was added; otherwise the stored list is
  // left alone.
  if (new_customer) {
    json::array with_new(customers);
    with_new.push_back(std::move(*new_customer));
    set[key::kCustomers] = std::move(with_new);
  }

  // The drawn serial goes into the same set as the order. Saving one without the other would let
  // the next order draw this number again.
  const store::DrawnNumber number =
      store::next_number(document, key::kRestaurantCounter, now_ms, kReferenceSuffix);
  set[key::kRestaurantCounter] = store::number_value(number.serial);

  const std::string id = IdSource::next(std::string(kOrderIdPrefix));
  json::object order{{of::kId, id},
                     {of::kReference, number.number},
                     {of::kType, input.type},
                     {of::kPaymentType, input.payment_type},
                     {of::kStatus, prepaid ? order_status::kPaid : order_status::kOpen},
                     {of::kCustomerId, customer_id}};
  // The booking, table and settling time are left off the order when they don't apply, rather than
  // stored empty.
  if (inside) order[of::kBookingId] = input.booking_id;
  if (const std::string table = trimmed(input.table_no); !table.empty())
    order[of::kTableNo] = table;
  order[of::kItems] = cart.lines;
  set_totals(order, cart);
  order[of::kDiscount] = store::number_value(cart.discount);
  json::array payments;
  // Prepaid with a total of 500 gives one payment of 500, 500 paid and a balance of 0; postpaid
  // gives no payments, 0 paid and a balance of 500.
  if (prepaid)
    payments.push_back(payment_record(IdSource::next(std::string(kPaymentIdPrefix)), now,
                                      cart.total, input.payment_mode));
  order[of::kPayments] = std::move(payments);
  order[of::kAmountPaid] = store::number_value(prepaid ? cart.total : 0);
  order[of::kBalance] = store::number_value(prepaid ? 0 : cart.total);
  order[of::kCreatedAt] = now;
  if (prepaid) order[of::kSettledAt] = now;
  const std::string waiter = trimmed(input.waiter_name);
  order[of::kWaiterName] = waiter.empty() ? input.user_display_name : waiter;

  // sale_lines reads the order, so this must come after its items, totals and payment fields are
  // filled in.
  put_stock_and_postings(
      set, document,
      deduct(document, cart.lines, "Order " + number.number, {id, number.number}, now_ms),
      sale_lines(order, input.payment_mode, now_ms));
  const json::array& stored = record_list(document, key::kRestaurantOrders);
  json::array orders;
  orders.reserve(stored.size() + 1);
  // The newest order goes first. It is copied here because the order itself is moved into the
  // result below.
  orders.push_back(order);
  for (const json::value& earlier : stored) orders.push_back(earlier);
  set[key::kRestaurantOrders] = std::move(orders);
  return {std::move(set), std::move(order), cart.total};
}

OrderChange add_to_tab(const json::object& document, const std::string& order_id,
                       const std::vector<OrderLine>& lines, std::int64_t now_ms) {
  // An addition has no discount of its own, hence the 0 here and in price_cart; the tab's stored
  // discount enters through totals_of.
  check_cart_input(lines, 0);
  const std::string now = Clock::iso_utc(now_ms);
  const RestaurantSettings settings = settings_from(document.contains(key::kRestaurantSettings)
                                                        ? document.at(key::kRestaurantSettings)
                                                        : json::value(nullptr));
  const PricedCart added =
      price_cart(record_list(document, key::kMenuItems), settings, lines, 0, now);
  if (added.lines.empty()) refuse("Add at least one item");
  HeldOrder held = held_order(document, order_id);
  require_open(held);
  json::object& order = held.order();
  const std::string reference = held.reference();

  json::array items = order_lines(order);
  for (const auto& line : added.lines) items.push_back(line);
  // Earlier lines are not priced again: they are totalled as stored along with the new ones, and
  // the discount keeps its amount.
  const PricedCart totals = totals_of(items, order_money(order, of::kDiscount));
  order[of::kItems] = std::move(items);
  set_totals(order, totals);
  // Worked out afresh from the new total: a tab now at 800 with 300 paid owes 500.
  order[of::kBalance] =
      store::number_value(balance_of(totals.total, order_money(order, of::kAmountPaid)));

  json::object set;
  // Only the added lines are deducted and posted. Using all items would count again what was
  // handled when the earlier lines were ordered.
  put_stock_and_postings(
      set, document,
      deduct(document, added.lines, "Tab " + reference + " (added)", {order_id, reference}, now_ms),
      add_on_lines(order, {added.subtotal, added.tax, added.lines.size()}, now_ms));
  // `order` refers into held.orders, so the copy must be taken before the list is moved.
  json::object stored = order;
  set[key::kRestaurantOrders] = std::move(held.orders);
  // The amount is the value of the addition alone, before the tab's discount, not the new total.
  return {std::move(set), std::move(stored), added.subtotal + added.tax};
}

TabPayment pay_tab(const json::object& document, const std::string& order_id, double amount,
                   const std::string& mode, std::int64_t now_ms) {
  // The finite test stops infinities and NaN before they reach the limit check and the sums.
  if (!std::isfinite(amount) || !(amount > 0)) refuse("Enter a valid amount");
  limits::require_within(amount, limits::kAmount);
  check_payment_mode(mode);
  HeldOrder held = held_order(document, order_id);
  require_open(held);
  json::object& order = held.order();
  const std::string now = Clock::iso_utc(now_ms);

  TabPayment out;
  // The same id goes on the payment, on its transaction line and back to the caller, which ties
  // the three together.
  out.payment_id = IdSource::next(std::string(kPaymentIdPrefix));
  json::array payments = order_payments(order);
  payments.push_back(payment_record(out.payment_id, now, amount, mode));
  order[of::kPayments] = std::move(payments);
  // With a total of 500 and 200 already paid, a payment of 100 makes 300 paid and leaves 200. The
  // stored paid sum is extended; the payments list is not added up again.
  const double paid = exact_quantity(order_money(order, of::kAmountPaid) + amount);
  const double balance = balance_of(order_money(order, of::kTotal), paid);
  order[of::kAmountPaid] = store::number_value(paid);
  order[of::kBalance] = store::number_value(balance);
  // Compared with a threshold instead of zero, so a tiny remainder does not keep the tab open.
  out.settled = balance < kSettledBelow;
  if (out.settled) {
    order[of::kStatus] = order_status::kPaid;
    order[of::kSettledAt] = now;
  }

  json::array transactions = record_list(document, key::kTransactions);
  // An amount that rounds to less than one rupee, such as 0.30, is kept on the order but gets no
  // transaction line.
  if (store::round_rupees(amount) >= 1) {
    json::array line{tab_payment_line(order, amount, mode, out.payment_id,
                                      std::to_string(now_ms) + "-arpay", now_ms)};
    put_in_front(transactions, line);
  }
  // Copied before held.orders is moved below, because `order` refers into that list.
  out.change.order = order;
  out.change.amount = amount;
  out.change.set[key::kTransactions] = std::move(transactions);
  out.change.set[key::kRestaurantOrders] = std::move(held.orders);
  return out;
}

namespace {

// Stock back, every voucher line of the order gone, the order voided.
OrderChange reverse_order(const json::object& document, HeldOrder held, std::string_view reason,
                          const std::string& log_text, RestoreCause cause, std::int64_t now_ms) {
  json::object& order = held.order();
  const std::string id = store::record_id(order);
  const std::string reference = held.reference();
  json::object set = restore_for_order(document, {id, reference}, log_text, cause, now_ms);
  // Filters the transactions already in the set, not those of the document, so what
  // restore_for_order changed there is kept. The set must therefore hold that list before this
  // step.
  set[key::kTransactions] =
      without_order_postings(set.at(key::kTransactions).as_array(), id, reference);
  // Only the status, reason and time change; items, totals and payments stay on the voided order
  // as its record.
  order[of::kStatus] = order_status::kVoided;
  order[of::kVoidReason] = reason;
  order[of::kVoidedAt] = Clock::iso_utc(now_ms);
  json::object stored = order;
  set[key::kRestaurantOrders] = std::move(held.orders);
  // The amount is a placeholder of 0, which void_order and refund_order replace;
  // void_after_deleted_line returns only the set.
  return {std::move(set), std::move(stored), 0};
}

}  // namespace

OrderChange void_order(const json::object& document, const std::string& order_id,
                       std::int64_t now_ms) {
  HeldOrder held = held_order(document, order_id);
  require_open(held);
  // The total and the reference are read before `held` is moved into reverse_order. The amount
  // reported is the full total, even when part of the tab was paid.
  const double total = order_money(held.order(), of::kTotal);
  const std::string reference = held.reference();
  OrderChange change =
      reverse_order(document, std::move(held), void_reason::kManual,
                    "Reversal: voided order " + reference, RestoreCause::kVoidOrRefund, now_ms);
  change.amount = total;
  return change;
}

// The counterpart of void_order for paid orders: both share reverse_order, but the void reason
// differs and the amount reported is what was paid rather than the total.
OrderChange refund_order(const json::object& document, const std::string& order_id,
                         std::int64_t now_ms) {
  HeldOrder held = held_order(document, order_id);
  if (order_status_of(held.order()) != order_status::kPaid)
    refuse("Only paid orders can be refunded");
  const double paid = order_money(held.order(), of::kAmountPaid);
  if (!(paid > 0)) refuse("Nothing paid yet — use Void instead");
  const std::string reference = held.reference();
  OrderChange change =
      reverse_order(document, std::move(held), void_reason::kRefunded,
                    "Reversal: voided order " + reference, RestoreCause::kVoidOrRefund, now_ms);
  change.amount = paid;
  return change;
}

json::object void_after_deleted_line(const json::object& document, const std::string& order_id,
                                     std::int64_t now_ms) {
  json::array orders = record_list(document, key::kRestaurantOrders);
  const auto at = find_order(orders, order_id);
  // An empty object means there is nothing to change. A missing or voided order is no error here,
  // so deleting several lines of one order voids it only once. Open and paid orders both go on.
  if (!at || order_status_of(orders[*at].get_object()) == order_status::kVoided) return {};
  HeldOrder held{std::move(orders), *at};
  const std::string reference = held.reference();
  return reverse_order(document, std::move(held), void_reason::kFinanceDelete,
                       "Reversal: order " + reference + " voided via finance delete",
                       RestoreCause::kDeletedLine, now_ms)
      .set;
}

// Closes the listed tabs against one shared copy of the orders, so each settled tab is seen by the
// next step. Stock is not touched, as it was deducted when the items were ordered.
SettledTabs settle_tabs_at_checkout(const json::object& document, const std::string& booking_id,
                                    const std::vector<std::string>& order_ids,
                                    const std::string& mode, std::int64_t now_ms,
                                    const json::object& extra_metadata) {
  json::array orders = record_list(document, key::kRestaurantOrders);
  // Numbers the transaction lines so that their ids differ within one call: starting from 1000,
  // two posted tabs get "1000-tab-ar" and "1001-tab-ar". A tab without a line uses no number.
  std::int64_t k = now_ms;
  const std::string now = Clock::iso_utc(now_ms);
  const std::string ms = std::to_string(now_ms);
  json::array lines;
  for (const std::string& id : order_ids) {
    const auto at = find_order(orders, id);
    // Unknown, paid and voided orders are passed over silently. An id listed twice is settled
    // once, as the second pass finds it paid.
    if (!at || order_status_of(orders[*at].get_object()) != order_status::kOpen) continue;
    json::object& order = orders[*at].as_object();
    // Read before the balance is set to 0 below, since both the payment and the transaction line
    // need the old value.
    const double balance = order_money(order, of::kBalance);
    const std::string payment_id = "pay_" + ms + "_" + id;
    json::object payment = payment_record(payment_id, now, balance, mode);
    payment[payment_field::kNote] = "Settled at hotel checkout " + booking_id;
    json::array payments = order_payments(order);
    payments.push_back(std::move(payment));
    order[of::kPayments] = std::move(payments);
    order[of::kAmountPaid] = store::number_value(order_money(order, of::kTotal));
    order[of::kBalance] = 0;
    order[of::kStatus] = order_status::kPaid;
    order[of::kSettledAt] = now;
    // A tab with nothing worth a rupee left is still marked paid, only without a transaction line.
    if (store::round_rupees(balance) >= 1) {
      json::object line = tab_payment_line(order, balance, mode, payment_id,
                                           std::to_string(k++) + "-tab-ar", now_ms, booking_id);
      line[store::transaction_field::kDescription] = "Tab " +
                                                     store::text_or_empty(order, of::kReference) +
                                                     " settled with checkout " + booking_id;
      // as_object throws unless the line already carries a metadata object. Extra entries replace
      // those of the same name.
      json::object& metadata = line[store::transaction_field::kMetadata].as_object();
      for (const auto& [name, value] : extra_metadata) metadata[name] = value;
      lines.push_back(std::move(line));
    }
  }
  // The lines come back apart from the stored transactions, in the order of order_ids; the caller
  // has to add them to the list.
  return {std::move(orders), std::move(lines)};
}

std::optional<std::size_t> match_restaurant_guest(const json::array& customers,
                                                  std::string_view phone) {
  // Without this, an empty phone could match a customer who has none stored. The phone is compared
  // as passed in, so order_customer trims it first.
  if (phone.empty()) return std::nullopt;
  return store::first_customer_with_phone(customers, phone);
}

json::array open_tabs(const json::object& document, const std::string& booking_id) {
  json::array open;
  for (const json::value& value : record_list(document, key::kRestaurantOrders)) {
    if (!value.is_object()) continue;
    const json::object& order = value.get_object();
    if (order_status_of(order) != order_status::kOpen) continue;
    // An empty booking id turns this filter off and returns the open tabs of all guests, outside
    // ones included.
    if (!booking_id.empty() && store::text_or_empty(order, of::kBookingId) != booking_id) continue;
    open.push_back(order);
  }
  return open;
}

}  // namespace roomvale::restaurant
