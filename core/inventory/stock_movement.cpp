/*
 * Turns one movement request into a changed copy of the item, a log and, for purchases and
 * consumption, voucher lines. apply_movement validates the quantity, picks the godown and fills a
 * Movement with a working copy of the item, then hands it to the handler for the kind. The handler
 * checks, changes the copy and packs the outcome. Checks come before the first change, since they
 * read the same quantities the changes alter, and a refusal leaves by exception with the caller's
 * item untouched.
 */
#include "core/inventory/stock_movement.hpp"

#include <algorithm>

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

std::string held_text(double held, const std::string& unit, std::string_view tail) {
  return "Only " + number_text(held) + " " + unit + " " + std::string(tail);
}

// The destination a transfer dialog preselects: the second godown, or the
// first when there is only one.
std::string default_destination(const json::array& godowns) {
  // A second entry that is not an object also falls back to the default godown.
  if (godowns.size() > 1 && godowns[1].is_object())
    return store::record_id(godowns[1].get_object());
  return default_godown_id(godowns);
}

// Refers to the caller's godowns and request, so it must not outlive the apply_movement call.
// `item` is a copy and takes the changes. apply_movement fills the members by position, so their
// order matters.
struct Movement {
  const json::object& source;
  const json::array& godowns;
  const MovementRequest& request;
  double q;
  std::string g;
  json::object item;
  std::string unit;

  double held_in(std::string_view godown) const { return in_godown(item, godown); }
  // A godown without an entry counts as 0 and gains one here. There is no floor at 0, so a caller
  // that passes a negative delta must run refuse_unless_in_godown first.
  void add_to(std::string_view godown, double delta) {
    set_in_godown(item, godown, held_in(godown) + delta);
  }
  void add_in_use(double delta) { set_number(item, item_field::kInUseCount, in_use(item) + delta); }
  // The current-stock field is kept apart from the godown entries and can be smaller than the
  // amount taken, hence the floor: 3 less 5 gives 0.
  void lower_current_stock(double delta) {
    const double current = store::number_or_zero(item, item_field::kCurrentStock);
    set_number(item, item_field::kCurrentStock, std::max(0.0, current - delta));
  }
  void refuse_unless_in_godown(std::string_view tail) const {
    // Taking exactly what is held is allowed: 5 out of 5 passes and leaves 0.
    if (q > held_in(g)) refuse(held_text(held_in(g), unit, tail));
  }
  void refuse_unless_in_use(std::string_view tail) const {
    if (q > in_use(item)) refuse(held_text(in_use(item), unit, tail));
  }
  // The quantity is logged as a positive number for both directions; `direction` alone tells which
  // way the units went.
  LogEntry log(std::string_view direction, std::string_view kind, double price,
               std::string date) const {
    return {store::record_id(item), direction, kind, q, price, request.note, g, std::move(date)};
  }
};

MovementOutcome purchase(Movement& m) {
  const std::string date = movement_date(m.request.day);
  const double price = std::max(0.0, m.request.price);
  limits::require_within(price, limits::kAmount);
  // The product needs its own check, because quantity and price can each be within their limits
  // while the amount is not.
  limits::require_within(m.q * price, limits::kAmount);
  m.add_to(m.g, m.q);
  set_number(m.item, item_field::kCurrentStock,
             store::number_or_zero(m.item, item_field::kCurrentStock) + m.q);
  // A purchase at price 0 keeps the previous last price, so units received for free do not wipe
  // out the item's valuation. It still raises the stock and writes a log, but posts no voucher
  // line.
  if (price > 0) set_number(m.item, item_field::kLastPrice, price);
  // Copies the item into the outcome, so changes made to `m.item` after this point would be lost.
  MovementOutcome out{
      m.item, make_log(m.log(kReceived, movement_kind::kPurchase, price, date)), {}};
  if (m.q * price > 0) {
    json::object meta = stock_metadata(store::posting_kind::kInventoryPurchase, m.item, m.q);
    meta["rate"] = store::number_value(price);
    meta["godownId"] = m.g;
    const std::string place = godown_name(m.godowns, m.g).value_or("godown");
    out.lines.push_back(make_posting({IdSource::next(), date, "Payment", "Asset",
                                      item_ledger(m.item), item_name(m.item), m.q * price,
                                      "Purchased " + number_text(m.q) + " " + m.unit + " of " +
                                          item_name(m.item) + " → " + place,
                                      "Cash", true, std::move(meta)}));
  }
  return out;
}

MovementOutcome consume(Movement& m) {
  const std::string date = movement_date(m.request.day);
  m.refuse_unless_in_godown("available in this godown");
  m.add_to(m.g, -m.q);
  m.lower_current_stock(m.q);
  MovementOutcome out{m.item, make_log(m.log(kTaken, movement_kind::kConsume, 0, date)), {}};
  const double amount = m.q * last_price(m.item);
  // Without a last price or a ledger there is nothing to post, yet the stock still falls and the
  // log is still written. With both, 3 units at a last price of 20 post 60.
  if (amount > 0 && !item_ledger(m.item).empty()) {
    json::object meta = stock_metadata(store::posting_kind::kInventoryConsume, m.item, m.q);
    meta["godownId"] = m.g;
    std::string description =
        "Consumed " + number_text(m.q) + " " + m.unit + " of " + item_name(m.item);
    if (!m.request.note.empty()) description += " — " + m.request.note;
    const std::string credit = IdSource::next() + "-cr";
    const std::string debit = IdSource::next() + "-dr";
    out.lines = consumption_lines(m.item, {credit, debit, date, amount, description, meta});
  }
  return out;
}

MovementOutcome issue(Movement& m) {
  m.refuse_unless_in_godown("available in this godown");
  // Issued units move from the godown to the in-use count, so the total owned and the
  // current-stock field stay as they are. With 10 in the godown and 2 in use, issuing 3 gives 7
  // and 5, still 12 owned.
  m.add_to(m.g, -m.q);
  m.add_in_use(m.q);
  json::object log =
      make_log(m.log(kTaken, movement_kind::kIssue, 0, Clock::iso_utc(Clock::now_ms())));
  log[log_field::kIssuedTo] = m.request.issued_to;
  return {m.item, std::move(log), {}};
}

MovementOutcome give_back(Movement& m) {
  m.refuse_unless_in_use("are in use");
  m.add_to(m.g, m.q);
  m.add_in_use(-m.q);
  return {m.item,
          make_log(m.log(kReceived, movement_kind::kReturn, 0, Clock::iso_utc(Clock::now_ms()))),
          {}};
}

MovementOutcome transfer(Movement& m) {
  // With a single godown the default source and destination are the same, so a transfer that names
  // neither is refused on the next line.
  const std::string to = m.request.to_godown_id.value_or(default_destination(m.godowns));
  if (to == m.g) refuse("Source and destination must be different");
  m.refuse_unless_in_godown("in source godown");
  m.add_to(m.g, -m.q);
  m.add_to(to, m.q);
  json::object log =
      make_log(m.log(kTaken, movement_kind::kTransfer, 0, Clock::iso_utc(Clock::now_ms())));
  log[log_field::kToGodownId] = to;
  return {m.item, std::move(log), {}};
}

MovementOutcome retire(Movement& m) {
  m.refuse_unless_in_use("are in use to retire");
  // The units already left their godown when they were issued, so just the in-use count and the
  // current stock fall.
  m.add_in_use(-m.q);
  m.lower_current_stock(m.q);
  return {m.item,
          make_log(m.log(kTaken, movement_kind::kRetire, 0, Clock::iso_utc(Clock::now_ms()))),
          {}};
}

}  // namespace

std::string only_available_text(double held, const std::string& unit) {
  return held_text(held, unit, "available in this godown");
}

double positive_quantity(double quantity) {
  const double q = std::max(0.0, quantity);
  // Written as a negated comparison on the clamped value; a NaN also ends up as 0 in the clamp
  // above and is refused.
  if (!(q > 0)) refuse("Enter a valid quantity");
  limits::require_within(q, limits::kQuantity);
  return q;
}

MovementOutcome apply_movement(const json::object& item, const json::array& godowns,
                               const MovementRequest& request) {
  const double q = positive_quantity(request.quantity);
  // Retiring takes units out of use, not out of a godown; its log names the
  // preselected godown all the same.
  const std::string g = request.kind != movement_kind::kRetire && request.godown_id
                            ? *request.godown_id
                            : default_godown_id(godowns);
  Movement m{item, godowns, request, q, g, item, item_unit(item)};
  namespace k = movement_kind;
  if (request.kind == k::kPurchase) return purchase(m);
  if (request.kind == k::kConsume) return consume(m);
  if (request.kind == k::kIssue) return issue(m);
  if (request.kind == k::kReturn) return give_back(m);
  if (request.kind == k::kTransfer) return transfer(m);
  if (request.kind == k::kRetire) return retire(m);
  // Nothing is returned after this call, so the function relies on refuse not returning.
  refuse("Unknown movement: " + request.kind);
}

}  // namespace roomvale::inventory
