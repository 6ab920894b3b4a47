/*
 * Computes a complete check-out from a document and a settlement without altering the document;
 * the result's `set` holds the replacement value of each key to be committed. Refusals raised
 * along the way leave nothing half done, since the work is on copies. Bookings, rooms and
 * transactions are replaced on each success, restaurant orders when tabs were chosen, and the
 * audit log when at least one entry could be made.
 */
#include "core/frontoffice/checkout/checkout_finalize.hpp"

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/amounts.hpp"
#include "core/frontoffice/checkout/checkout_entries.hpp"
#include "core/restaurant/order_operations.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

// A discount equal to the subtotal passes: on a bill of 4000, 4000 is accepted and 4001 refused.
// Pay Later needs a net payable above zero, as otherwise there would be no debt to carry.
void validate(const Folio& folio, const Settlement& s) {
  if (s.discount > 0 && s.discount_reason.empty()) refuse("Please enter a reason for the discount");
  // More off than the stay costs would pay the guest money never received.
  if (folio.discount > folio.subtotal())
    refuse("Discount cannot exceed the bill (" + documents::format_rupees(folio.subtotal()) + ")");
  if (s.payment_mode == kPayLater && folio.net_payable() <= 0)
    refuse("Pay Later not applicable — there is no outstanding balance for this booking.");
}

// Removing the key on blank text keeps a reason or narration from an earlier check-out from
// surviving on the booking.
void set_or_remove(json::object& record, std::string_view key, const std::string& text) {
  if (text.empty())
    record.erase(key);
  else
    record[key] = text;
}

json::object checked_out(json::object booking, const Folio& folio, const Settlement& s) {
  booking[booking_field::kStatus] = booking_status::kCheckedOut;
  booking[booking_field::kCheckOutDate] = Clock::iso_utc(folio.check_out_ms);
  booking[booking_field::kCheckOutTime] = s.check_out_time;
  booking[booking_field::kDiscount] = number_value(folio.discount);
  set_or_remove(booking, booking_field::kDiscountReason, s.discount_reason);
  set_or_remove(booking, booking_field::kNarration, s.narration);
  booking[booking_field::kPaymentMode] = s.payment_mode;
  booking[booking_field::kTotalBill] = number_value(folio.total());
  return booking;
}

// Works on its own copy of the list and changes the rooms the booking lists. From `cleaning`,
// housekeeping can then make a room available.
json::array with_rooms_cleaning(json::array rooms, const json::object& booking) {
  for (auto& value : rooms) {
    auto* room = value.if_object();
    if (room != nullptr && booking_lists_room(booking, record_id(*room)))
      (*room)[catalogue_field::kStatus] = room_status::kCleaning;
  }
  return rooms;
}

std::vector<std::string> chosen_ids(const Folio& folio) {
  std::vector<std::string> ids;
  for (const auto& tab : folio.chosen_tabs) ids.push_back(tab.id);
  return ids;
}

}  // namespace

FinalizedCheckout finalize_checkout(const json::object& document, const Settlement& s,
                                    const FinalizeContext& c) {
  const json::object& stored = checked_in_booking(document, s.booking_id);
  if (!chosen_check_out(s)) refuse("Please enter a valid check-out date and time");
  FinalizedCheckout out;
  out.folio = checkout_folio(document, stored, s, c.now_ms);
  const Folio& folio = out.folio;
  validate(folio, s);
  const auto& transactions = record_list(document, key::kTransactions);
  // Gets the unfiltered list, because the Pay Later balance it looks for is among the entries that
  // without_checkout_entries removes.
  refuse_if_credit_settled(transactions, s.booking_id, s.payment_mode);

  const auto guest = guest_of(document, stored);
  auto kept = without_checkout_entries(transactions, s.booking_id);
  auto posted = post_checkout_entries(std::move(kept.list), stored, folio, s, guest, c.now_ms);
  out.entries = std::move(posted.added);
  out.booking = checked_out(stored, folio, s);

  json::array bookings = record_list(document, key::kBookings);
  // The index is dereferenced unchecked: checked_in_booking has already found this id in the same
  // document.
  bookings[*record_index(bookings, s.booking_id)] = out.booking;
  out.set[key::kBookings] = std::move(bookings);
  out.set[key::kRooms] = with_rooms_cleaning(record_list(document, key::kRooms), stored);

  std::vector<AuditNote> notes;
  double tabs_sum = 0;
  if (!folio.chosen_tabs.empty()) {
    // The tabs are paid off inside the same write; their receipts go first.
    auto settled = restaurant::settle_tabs_at_checkout(
        document, s.booking_id, chosen_ids(folio), s.payment_mode, c.now_ms,
        credit_customer(stored, guest, s.payment_mode));
    json::array& all = posted.transactions;
    // The lines are copied into the ledger here and moved into the reply's entries just below, so
    // the two steps cannot be swapped. Both lists end up with the tab receipts ahead of the stay's
    // own postings.
    all.insert(all.begin(), settled.lines.begin(), settled.lines.end());
    json::array entries = std::move(settled.lines);
    for (auto& entry : out.entries) entries.push_back(std::move(entry));
    out.entries = std::move(entries);
    out.set[key::kRestaurantOrders] = std::move(settled.orders);
    out.tabs_settled = folio.chosen_tabs.size();
    json::array ids;
    for (const auto& tab : folio.chosen_tabs) {
      ids.emplace_back(tab.id);
      tabs_sum += tab.balance;
    }
    notes.push_back(
        {"system",
         "update",
         "Settled " + std::to_string(out.tabs_settled) + " restaurant tab(s) with checkout " +
             s.booking_id,
         {.entity_id = s.booking_id,
          .amount = tabs_sum,
          .metadata = json::object{{"tabIds", std::move(ids)}, {"via", "hotel_checkout"}}}});
  }
  // Waits until after the tab block, which may still put receipts in front of this list.
  out.set[key::kTransactions] = std::move(posted.transactions);

  json::object audit_meta{
      {"paymentMode", s.payment_mode},          {"discount", number_value(folio.discount)},
      {"discountReason", s.discount_reason},    {"advance", number_value(folio.advance)},
      {"balance", number_value(folio.total())}, {"narration", s.narration},
      {"replacedPriorEntries", kept.dropped},   {"restaurantTabsSettled", s.tab_ids.size()}};
  // Added after the tab note, and since entries are prepended one by one, the check-out ends up
  // above the tab settlement in the log.
  notes.push_back(
      {"booking",
       "checkout",
       "Checked out " + s.booking_id + " — " + (guest.name.empty() ? "Guest" : guest.name),
       {.entity_id = s.booking_id, .amount = folio.total(), .metadata = std::move(audit_meta)}});
  const json::value* stored_logs = document.if_contains(key::kAuditLogs);
  json::value logs = stored_logs != nullptr ? *stored_logs : json::value(json::array{});
  bool audited = false;
  for (const auto& note : notes) {
    // A missing callback or a nullopt skips the note. If no entry is made, `set` leaves the log
    // key out and the stored log is not rewritten.
    if (auto entry = c.audit_entry ? c.audit_entry(note) : std::nullopt) {
      logs = prepend_audit_entry(&logs, std::move(*entry));
      audited = true;
    }
  }
  if (audited) out.set[key::kAuditLogs] = std::move(logs);

  out.notice = s.tab_ids.empty() ? "Checkout complete — invoice posted to ledger"
                                 : "Checkout complete — " + std::to_string(out.tabs_settled) +
                                       " restaurant tab(s) settled";
  return out;
}

}  // namespace roomvale::frontoffice
