/*
 * Keeps the ledger and the stock in step with a booking being saved. post_registration_ledgers
 * compares the stored booking with the saved one and then posts a new advance, replaces the
 * advance entry, rebuilds the entries of a checked-out booking or leaves the list as it is. It
 * takes the transactions by value and returns them with the audit lines and notices.
 * deduct_addon_stock is a separate step that puts its lines straight into the caller's
 * transactions and returns changed copies of the stock lists. Amounts are rounded to whole rupees
 * before they are posted.
 */
#include "core/frontoffice/registration/registration_postings.hpp"

#include <algorithm>
#include <functional>
#include <random>

#include "core/accounting/posting.hpp"
#include "core/common/clock.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/inventory/stock_postings.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;
using accounting::NewPosting;
using accounting::PostingBatch;

std::string rupees_text(double amount) { return "₹" + roomvale::json::number_text(amount); }

std::string field(const json::object& record, std::string_view key) {
  return text_or_empty(record, key);
}

// Gives "" without a booking, so statuses can be compared with no null test at the call.
std::string status_of(const json::object* booking) {
  return booking != nullptr ? field(*booking, booking_field::kStatus) : std::string();
}

// How the advance was paid, as saved with the booking.
std::string advance_mode(const json::object& booking) {
  const std::string mode = field(booking, booking_field::kAdvancePaymentMode);
  return mode.empty() ? "Cash" : mode;
}

// Dates re-synced entries by the stored booking, so an edit made days later does not move an
// advance or a balance to the day of the edit. now_ms steps in when the booking or its date is
// missing.
std::int64_t instant_or(const json::object* booking, std::string_view key, std::int64_t now_ms) {
  if (booking == nullptr) return now_ms;
  return booking_instant(*booking, key).value_or(now_ms);
}

// "{ms}-{random below 1,000,000}": distinct even when two are made in one
// millisecond.
std::string advance_posting_id(std::int64_t now_ms) {
  // Seeded at the first call and advanced by each later one. The generator is shared state without
  // a lock, so calls must not overlap on two threads.
  static std::mt19937 random{std::random_device{}()};
  return std::to_string(now_ms) + "-" +
         std::to_string(std::uniform_int_distribution<int>(0, 999999)(random));
}

// The amount is passed as a positive number and is_debit gives the side, so a refund of -1000
// comes in as 1000 with true. The ledger is preset to room revenue; a caller that needs another
// account replaces ledger_id afterwards.
NewPosting room_revenue(std::string voucher_type, std::string type, std::string category,
                        double amount, bool is_debit, std::string mode, std::int64_t at_ms,
                        std::string description, json::object metadata) {
  NewPosting posting;
  posting.voucher_type = std::move(voucher_type);
  posting.ledger_id = std::string(system_ledger::kRoomRevenue);
  posting.category = std::move(category);
  posting.type = std::move(type);
  posting.amount = amount;
  posting.is_debit = is_debit;
  posting.payment_mode = std::move(mode);
  posting.at_ms = at_ms;
  posting.description = std::move(description);
  posting.metadata = std::move(metadata);
  posting.numbered = false;  // the load numbers front-office postings
  return posting;
}

// The advance's receipt entry (new or re-synced).
NewPosting advance_posting(const PostingContext& c, double amount, std::string description,
                           std::int64_t at_ms, json::object metadata) {
  const std::string id = record_id(c.saved);
  NewPosting posting =
      room_revenue("Receipt", "Income", "Advance", amount, false, advance_mode(c.saved), at_ms,
                   std::move(description), std::move(metadata));
  // The booking id serves as both receipt numbers, so a re-synced advance keeps the number of the
  // entry it replaces.
  posting.fields = {{transaction_field::kReceiptNo, id},
                    {transaction_field::kAdvanceReceiptNo, id}};
  return posting;
}

// Moves the entries that stay into a new array in their old order. removed is added to, not reset,
// so the caller starts it at 0. An entry that is not an object cannot be put to the test and is
// kept.
json::array without(json::array transactions, const std::function<bool(const json::object&)>& drop,
                    std::size_t& removed) {
  json::array kept;
  kept.reserve(transactions.size());
  for (auto& entry : transactions) {
    if (const auto* posting = entry.if_object(); posting != nullptr && drop(*posting)) {
      ++removed;
      continue;
    }
    kept.push_back(std::move(entry));
  }
  return kept;
}

// A posting that names no booking matches none, so a re-sync leaves it in place.
bool of_booking(const json::object& posting, const std::string& booking_id) {
  const auto id = posting_booking_id(posting);
  return id && *id == booking_id;
}

// The advance is rounded before the test, so one that comes to 0 leaves neither a posting nor an
// audit line.
void post_new_advance(PostingBatch& batch, PostingResult& result, const PostingContext& c) {
  const double advance = round_rupees(booking_money(c.saved, booking_field::kAdvancePayment));
  if (advance <= 0) return;
  const std::string id = record_id(c.saved);
  NewPosting posting =
      advance_posting(c, advance, "Advance from " + c.guest_name + " — " + id, c.now_ms,
                      {{"type", posting_kind::kAdvanceReceived},
                       {"guestName", c.guest_name},
                       {"phone", c.phone},
                       {"bookingId", id},
                       {"receiptNo", id},
                       {"bookingStatus", field(c.saved, booking_field::kStatus)}});
  posting.id = advance_posting_id(c.now_ms);
  // The audit line takes its entity id from the record the batch returns, so it points at the
  // entry that was added.
  const auto record = batch.add(posting);
  result.audit.push_back(
      {"transaction",
       "create",
       "Advance receipt posted — " + id + " (" + rupees_text(advance) + ")",
       {.entity_id = record_id(record),
        .amount = advance,
        .metadata = json::object{{"bookingId", id},
                                 {"type", posting_kind::kAdvanceReceived},
                                 {"status", field(c.saved, booking_field::kStatus)}}}});
}

// A reservation's entry follows its advance; so does a stay's when its
// rounded advance changed (else check-out would miss the difference).
bool needs_advance_resync(const PostingContext& c) {
  const std::string before = status_of(c.stored);
  const std::string after = field(c.saved, booking_field::kStatus);
  // Being a reservation before or after the save is enough, even with the same amount, so one that
  // turns into a stay has its entry rewritten with the current guest and payment mode.
  if (before == booking_status::kAdvance || after == booking_status::kAdvance) return true;
  // The status test must come first: it fails when there is no stored booking, and that keeps the
  // dereference below from being reached. For a stay, an advance of 500 saved again as 500 needs
  // nothing, while 500 changed to 800 does.
  return before == booking_status::kCheckedIn && after == booking_status::kCheckedIn &&
         round_rupees(booking_money(*c.stored, booking_field::kAdvancePayment)) !=
             round_rupees(booking_money(c.saved, booking_field::kAdvancePayment));
}

// Replaces instead of adjusting: the booking's advance entries go out and at most one comes in, so
// repeated edits do not pile up receipts. When the advance is now 0 only the removal remains, and
// the audit line says so.
json::array resync_advance(json::array transactions, PostingResult& result,
                           const PostingContext& c) {
  const std::string id = record_id(c.saved);
  std::size_t removed = 0;
  transactions = without(
      std::move(transactions),
      [&id](const json::object& posting) {
        // Both tests are needed: by id alone the booking's other entries would go too, by kind
        // alone the advances of other bookings.
        return of_booking(posting, id) &&
               posting_kind_of(posting) == posting_kind::kAdvanceReceived;
      },
      removed);
  PostingBatch batch(std::move(transactions));
  const double advance = round_rupees(booking_money(c.saved, booking_field::kAdvancePayment));
  if (advance > 0) {
    batch.add(advance_posting(
        c, advance, "Advance from " + c.guest_name + " — " + id + " (re-synced from edit)",
        instant_or(c.stored, booking_field::kBookingDate, c.now_ms),
        {{"bookingId", id},
         {"type", posting_kind::kAdvanceReceived},
         {"guestName", c.guest_name},
         {"phone", c.phone},
         {"receiptNo", id},
         {"resynced", true}}));
  }
  result.audit.push_back(
      {"transaction",
       "update",
       advance > 0 ? "Advance re-synced — " + id + " (" + rupees_text(advance) + ")"
                   : "Advance entry removed — " + id + " (advance set to 0)",
       {.metadata = json::object{
            {"bookingId", id}, {"advance", number_value(advance)}, {"resynced", true}}}});
  return std::move(batch).list();
}

// Drops the postings that name the booking, whatever their kind, and writes back at most three:
// the advance, the balance or refund, and the discount. An entry of another kind that should
// outlast an edit would have to be rebuilt here as well.
json::array resync_checked_out(json::array transactions, PostingResult& result,
                               const PostingContext& c) {
  const std::string id = record_id(c.saved);
  std::size_t removed = 0;
  transactions = without(
      std::move(transactions),
      [&id](const json::object& posting) { return of_booking(posting, id); }, removed);
  const auto& charges = c.charges;
  const double advance = round_rupees(charges.advance);
  const double discount = round_rupees(booking_money(c.saved, booking_field::kDiscount));
  // What remains of the bill after the advance. A total of 5000 with an advance of 2000 gives
  // 3000, posted as a receipt; with an advance of 6000 it gives -1000, posted as a refund of 1000;
  // 0 posts nothing. The discount is not taken off in this step but gets an entry of its own.
  const double gross = round_rupees(charges.total() - advance);
  // The settlement's mode is read from the stored booking and used for the balance, refund and
  // discount; the advance keeps its own mode.
  const std::string settled = field(*c.stored, booking_field::kPaymentMode);
  const std::string mode = settled.empty() ? "Cash" : settled;
  const std::int64_t out_ms = instant_or(c.stored, booking_field::kCheckOutDate, c.now_ms);
  const std::string nights = roomvale::json::number_text(charges.nights);
  const json::object tag{{"bookingId", id}, {"resynced", true}};
  // Hands out a fresh copy each time, because the metadata is moved into its posting and the tag
  // is needed again for the next one.
  const auto tagged = [&tag](std::string_view kind) {
    json::object metadata = tag;
    metadata["type"] = kind;
    return metadata;
  };

  PostingBatch batch(std::move(transactions));
  std::size_t added = 0;
  if (advance > 0) {
    batch.add(advance_posting(
        c, advance, "Advance from " + c.guest_name + " — " + id + " (re-synced from booking edit)",
        instant_or(c.stored, booking_field::kBookingDate, c.now_ms),
        tagged(posting_kind::kAdvanceReceived)));
    ++added;
  }
  if (gross != 0) {
    json::object metadata =
        tagged(gross > 0 ? posting_kind::kCheckoutBalance : posting_kind::kRefundOverpayment);
    // Only a balance still owed makes the guest a debtor, so a refund carries no credit fields
    // even in this mode.
    if (gross > 0 && mode == "Credit") {
      // As check-out writes it, so the debtor list names the guest.
      metadata["creditCustomerId"] = field(c.saved, booking_field::kCustomerId);
      metadata["creditCustomerName"] = c.guest_name;
      if (!c.phone.empty()) metadata["creditCustomerPhone"] = c.phone;
    }
    NewPosting posting =
        gross > 0
            ? room_revenue("Receipt", "Income", "Checkout Balance", gross, false, mode, out_ms,
                           "Checkout balance — " + id + " (" + nights + " nights, re-synced)",
                           std::move(metadata))
            : room_revenue("Journal", "Income", "Refund (overpayment)", -gross, true, mode, out_ms,
                           "Refund — " + id + " (advance exceeded bill, re-synced)",
                           std::move(metadata));
    posting.fields = {{transaction_field::kReceiptNo, id}};
    batch.add(posting);
    ++added;
  }
  if (discount > 0) {
    const std::string reason = field(c.saved, booking_field::kDiscountReason);
    NewPosting posting =
        room_revenue("Journal", "Expense", "Discount", discount, true, mode, out_ms,
                     "Discount — " + id + (reason.empty() ? "" : " — " + reason) + " (re-synced)",
                     tagged(posting_kind::kDiscount));
    // room_revenue has preset the revenue ledger; without this line the discount would be posted
    // there.
    posting.ledger_id = std::string(system_ledger::kDiscountAllowed);
    batch.add(posting);
    ++added;
  }
  // The two counts may differ: when an edit takes the discount away, three entries can be replaced
  // with two.
  result.audit.push_back({"booking",
                          "update",
                          "Re-synced ledger for " + id + " (" + std::to_string(removed) +
                              " entries replaced with " + std::to_string(added) + ")",
                          {.entity_id = id,
                           .amount = charges.total(),
                           .metadata = json::object{{"advance", number_value(advance)},
                                                    {"discount", number_value(discount)},
                                                    {"grossBalance", number_value(gross)},
                                                    {"replacedCount", removed}}}});
  result.notices.push_back("Ledger re-synced — " + std::to_string(added) +
                           " entries refreshed from booking");
  return std::move(batch).list();
}

// Adds up repeated uses, so an add-on listed with 1 and again with 2 counts as 3; one that is not
// listed gives 0.
double quantity_in(const std::vector<ExtraUse>& uses, const std::string& addon_id) {
  double total = 0;
  for (const auto& use : uses) {
    if (use.id == addon_id) total += use.quantity;
  }
  return total;
}

}  // namespace

// The order of the cases matters: the first one deals with a missing stored booking, so the later
// ones can read it, and a checked-out booking is rebuilt in full before the narrower advance test
// is tried. When no case applies, such as a stay edited with the same advance, the transactions go
// back as they came and nothing is audited.
PostingResult post_registration_ledgers(json::array transactions, const PostingContext& c) {
  PostingResult result;
  const std::string before = status_of(c.stored);
  if (c.stored == nullptr) {
    PostingBatch batch(std::move(transactions));
    post_new_advance(batch, result, c);
    transactions = std::move(batch).list();
  } else if (before == booking_status::kCheckedOut) {
    transactions = resync_checked_out(std::move(transactions), result, c);
  } else if (needs_advance_resync(c)) {
    transactions = resync_advance(std::move(transactions), result, c);
  }
  result.transactions = std::move(transactions);
  return result;
}

// Takes from stock only what the save adds over the stored booking, so saving the same booking
// again takes nothing twice. An add-on raised from 2 to 5 takes 3; lowered from 5 to 2 it puts
// nothing back. A new booking has no earlier uses and is counted in full.
StockChange deduct_addon_stock(const json::object& document, json::array& transactions,
                               const PostingContext& c) {
  StockChange change;
  const auto& addons = record_list(document, key::kAddons);
  const auto before = c.stored != nullptr ? booking_addons(*c.stored) : std::vector<ExtraUse>{};
  const auto now = booking_addons(c.saved);
  // A working copy that lives through the loop, so two add-ons linked to the same item each reduce
  // what the other has left.
  json::array inventory = record_list(document, key::kInventory);
  json::array new_logs;
  json::array lines;
  const std::string date = Clock::iso_utc(c.now_ms);

  std::vector<std::string> seen;
  for (const auto& use : now) {
    // quantity_in has already summed the repeats, so handling the id a second time would deduct
    // the same growth again.
    if (std::find(seen.begin(), seen.end(), use.id) != seen.end()) continue;
    seen.push_back(use.id);
    const double grew = quantity_in(now, use.id) - quantity_in(before, use.id);
    const auto* addon = find_record(addons, use.id);
    if (grew <= 0 || addon == nullptr) continue;
    const std::string item_id = field(*addon, catalogue_field::kInventoryItemId);
    const auto at = item_id.empty() ? std::nullopt : record_index(inventory, item_id);
    // An add-on with no linked item, or one whose item is gone, takes no stock and writes no log.
    if (!at) continue;
    auto& item = inventory[*at].as_object();
    const std::string name = field(*addon, catalogue_field::kName);
    const std::string count = roomvale::json::number_text(grew);

    // Only the item's total: the deduction names no godown.
    inventory::set_number(
        item, inventory_field::kCurrentStock,
        std::max(0.0, number_or_zero(item, inventory_field::kCurrentStock) - grew));
    // The total above stops at 0, but the log keeps the quantity used: with 2 in stock and 3
    // added, the total becomes 0 and the log says 3.
    new_logs.push_back(json::object{{inventory::log_field::kId, IdSource::next()},
                                    {inventory::log_field::kItemId, item_id},
                                    {inventory::log_field::kType, inventory::kTaken},
                                    {inventory::log_field::kQuantity, number_value(grew)},
                                    {inventory::log_field::kDate, date},
                                    {inventory::log_field::kDescription,
                                     "Auto-deducted: " + name + " x" + count + " for booking"}});
    // The ledger needs both a value and an account, so an item without a price or a ledger gets
    // the stock change and log only. Taking 3 at a last price of 40 posts 120.
    const double value = round_rupees(grew * inventory::last_price(item));
    if (value > 0 && !inventory::item_ledger(item).empty()) {
      json::object metadata =
          inventory::stock_metadata(posting_kind::kInventoryConsumption, item, grew);
      metadata["rate"] = number_value(inventory::last_price(item));
      const auto pair = inventory::consumption_lines(
          item, {IdSource::next(), IdSource::next(), date, value,
                 "Auto-consumed: " + name + " x" + count + " for booking", std::move(metadata)});
      for (const auto& line : pair) lines.push_back(line);
    }
    change.changed = true;
  }
  // Leaves before anything is handed over: transactions is untouched and the result's lists are
  // not filled, so the caller has to look at changed before using them.
  if (!change.changed) return change;
  change.inventory = std::move(inventory);
  change.logs = inventory::prepend_lines(new_logs, record_list(document, key::kInventoryLogs));
  // Inserted at the front as one block, so the lines keep their order among themselves.
  transactions.insert(transactions.begin(), lines.begin(), lines.end());
  return change;
}

}  // namespace roomvale::frontoffice
