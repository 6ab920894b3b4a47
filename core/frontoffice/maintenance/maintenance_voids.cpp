/*
 * Lists deleted bookings from the void register and closes an open entry in one of two ways:
 * bringing the booking back with new postings, or attaching a stub typed in by hand. Both ways
 * start with open_void, which copies the register and refuses an entry already resolved, and both
 * stamp the entry through mark_resolved. The document is never edited in place; each result
 * carries whole replacement lists in `set`, plus the closed record for the caller. A restore may
 * replace bookings, customers, transactions and the register, while a stub replaces the register
 * alone.
 */
#include "core/frontoffice/maintenance/maintenance_voids.hpp"

#include <cstdio>
#include <optional>

#include "core/accounting/posting.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/amounts.hpp"
#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/records/voided_booking.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

// The listing, the line text and the guard in open_void share this test, so an entry shown as open
// is also one that can be closed.
bool is_resolved(const json::object& record) {
  return is_truthy(find_field(record, voided_field::kResolved));
}

// "05 Mar 2026 14:30" of an instant field, "—" without one.
std::string stamp_text(const json::object& record, std::string_view field) {
  const auto ms = parse_iso_instant(text_or_empty(record, field));
  if (!ms) return "—";
  const auto local = Clock::to_local(*ms);
  char time[8];
  std::snprintf(time, sizeof time, "%02d:%02d", local.hour, local.minute);
  return short_date_text(local) + " " + time;
}

const json::object* stub_of(const json::object& record) {
  return object_field(record, voided_field::kManualStub);
}

// Builds the one-line summary. An open entry reads like "Deleted 05 Mar 2026 14:30 — was Guest — 3
// ledger entries removed"; a resolved one tells how and when it was closed instead.
std::string void_line(const json::object& record) {
  if (is_resolved(record)) {
    const std::string action = text_or_empty(record, voided_field::kResolvedAction);
    // Any stored action other than "stubbed" reads as restored.
    std::string line = (action == "stubbed" ? "Stubbed on " : "Restored on ") +
                       stamp_text(record, voided_field::kResolvedAt);
    if (const auto* stub = stub_of(record)) line += " — " + text_or_empty(*stub, "guestName");
    return line;
  }
  std::string line = "Deleted " + stamp_text(record, voided_field::kDeletedAt);
  if (const auto* guest = object_field(record, voided_field::kOriginalCustomer))
    line += " — was " + text_or_empty(*guest, customer_field::kName);
  const double removed = number_or_zero(record, voided_field::kDeletedTransactionCount);
  // A missing count reads as zero, and the clause is then left out.
  if (removed >= 1) {
    char count[32];
    std::snprintf(count, sizeof count, "%.0f", removed);
    line += " — " + std::string(count) +
            (removed > 1 ? " ledger entries removed" : " ledger entry removed");
  }
  return line;
}

// Null, not a zero amount, when the entry has no booking copy or the copy has no bill.
json::value bill_text(const json::object& record) {
  const auto* booking = object_field(record, voided_field::kOriginalBooking);
  if (booking == nullptr || is_missing(*booking, booking_field::kTotalBill)) return nullptr;
  return json::value("Original bill: " +
                     documents::format_rupees(booking_money(*booking, booking_field::kTotalBill)));
}

// Keeps an index instead of a pointer, so record() still finds the entry after the struct is
// moved. Once `list` has been moved out, record() must not be called.
struct FoundVoid {
  json::array list;
  std::size_t index;
  json::object& record() { return list[index].as_object(); }
};

FoundVoid open_void(const json::object& document, const std::string& id) {
  FoundVoid found{record_list(document, key::kVoidedBookings), 0};
  const auto index = record_index(found.list, id);
  if (!index) refuse("Void record not found");
  found.index = *index;
  // Without this stop, a second restore could post the same money again.
  if (is_resolved(found.record())) refuse("This gap is already resolved");
  return found;
}

// Sets the flag, action and time together, because void_line reads the last two as soon as the
// flag is set.
void mark_resolved(json::object& record, std::string_view action, std::int64_t now_ms) {
  record[voided_field::kResolved] = true;
  record[voided_field::kResolvedAction] = action;
  record[voided_field::kResolvedAt] = Clock::iso_utc(now_ms);
}

std::int64_t date_or_now(const json::object& booking, std::string_view field, std::int64_t now_ms) {
  return booking_instant(booking, field).value_or(now_ms);
}

std::string mode_or_cash(const json::object& booking, std::string_view field) {
  const std::string mode = text_or_empty(booking, field);
  return mode.empty() ? "Cash" : mode;
}

// The balance check-out settled: what it posted before the discount when the
// copy keeps its bill, else the stay re-priced from today's catalogue.
double settled_balance(const json::object& document, const json::object& booking, double advance) {
  const auto* bill = find_field(booking, booking_field::kTotalBill);
  // A bill of 4500 with a discount of 500 gives 5000; the separate discount posting of 500 then
  // brings the net back to 4500. The advance is not subtracted here, only in the re-priced case:
  // charges of 6000 less an advance of 2000 give 4000.
  if (bill != nullptr && bill->is_number())
    return booking_money(booking, booking_field::kTotalBill) +
           booking_money(booking, booking_field::kDiscount);
  return stay_charges(document, booking, true).total() - advance;
}

// The postings of a restored booking, in whole rupees, in front of `list`.
json::array repost(const json::object& document, const json::object& booking,
                   const json::object* guest, json::array& posted, std::int64_t now_ms) {
  const std::string id = record_id(booking);
  const std::string ms = std::to_string(now_ms);
  const std::string mode = mode_or_cash(booking, booking_field::kPaymentMode);
  // The advance is posted whatever the status, but balance, refund and discount belong only to a
  // stay that was checked out.
  const bool checked_out =
      text_or_empty(booking, booking_field::kStatus) == booking_status::kCheckedOut;
  // Each amount is rounded before its sign is tested, so a remainder of 0.3 becomes 0 and posts
  // nothing. The balance is worked out from the rounded advance, the same figure that is posted.
  const double advance = round_rupees(booking_money(booking, booking_field::kAdvancePayment));
  const double discount = round_rupees(booking_money(booking, booking_field::kDiscount));
  const double balance = round_rupees(settled_balance(document, booking, advance));
  const auto meta = [&id](std::string_view kind) {
    return json::object{{"bookingId", id}, {"restored", true}, {"type", kind}};
  };
  const std::int64_t out_ms = date_or_now(booking, booking_field::kCheckOutDate, now_ms);

  accounting::PostingBatch batch(record_list(document, key::kTransactions));
  // Each finished posting is kept twice: in the batch, for the full list, and in `posted`, so the
  // caller can tell the new ones apart.
  const auto add = [&](accounting::NewPosting posting) { posted.push_back(batch.add(posting)); };
  if (advance > 0) {
    add({.voucher_type = "Receipt",
         .ledger_id = std::string(system_ledger::kRoomRevenue),
         .category = "Advance",
         .type = "Income",
         .amount = advance,
         .is_debit = false,
         .payment_mode = mode_or_cash(booking, booking_field::kAdvancePaymentMode),
         .at_ms = date_or_now(booking, booking_field::kBookingDate, now_ms),
         .description = "Advance — " + id + " (restored from void register)",
         .metadata = meta(posting_kind::kAdvanceReceived),
         .id = ms + "_adv",
         .fields = {{"receiptNo", id}}});
  }
  // A positive balance is income still due and a negative one a refund; exactly zero posts
  // neither.
  if (checked_out && balance > 0) {
    auto metadata = meta(posting_kind::kCheckoutBalance);
    // A credit sale has to name who owes the money. The customer id comes from the booking and the
    // name from the saved guest, with "Guest" as the fallback; an empty phone is left out.
    if (mode == "Credit") {
      metadata["creditCustomerId"] = text_or_empty(booking, booking_field::kCustomerId);
      const std::string name = guest != nullptr ? text_or_empty(*guest, customer_field::kName) : "";
      metadata["creditCustomerName"] = name.empty() ? "Guest" : name;
      const std::string phone =
          guest != nullptr ? text_or_empty(*guest, customer_field::kPhone) : "";
      if (!phone.empty()) metadata["creditCustomerPhone"] = phone;
    }
    add({.voucher_type = "Receipt",
         .ledger_id = std::string(system_ledger::kRoomRevenue),
         .category = "Checkout Balance",
         .type = "Income",
         .amount = balance,
         .is_debit = false,
         .payment_mode = mode,
         .at_ms = out_ms,
         .description = "Checkout balance — " + id + " (restored from void register)",
         .metadata = std::move(metadata),
         .id = ms + "_bal",
         .fields = {{"receiptNo", id}}});
  }
  // Charges of 3000 against an advance of 5000 give -2000, posted as a debit of 2000 on room
  // revenue. The amount stays positive because the debit flag carries the direction.
  if (checked_out && balance < 0) {
    add({.voucher_type = "Journal",
         .ledger_id = std::string(system_ledger::kRoomRevenue),
         .category = "Refund (overpayment)",
         .type = "Income",
         .amount = -balance,
         .is_debit = true,
         .payment_mode = mode,
         .at_ms = out_ms,
         .description = "Refund — " + id + " (restored, advance exceeded bill)",
         .metadata = meta(posting_kind::kRefundOverpayment),
         .id = ms + "_rfnd",
         .fields = {{"receiptNo", id}}});
  }
  // Needed because the balance above is taken before the discount; without this entry the restored
  // books would overstate what the guest paid.
  if (checked_out && discount > 0) {
    const std::string reason = text_or_empty(booking, booking_field::kDiscountReason);
    add({.voucher_type = "Journal",
         .ledger_id = std::string(system_ledger::kDiscountAllowed),
         .category = "Discount",
         .type = "Expense",
         .amount = discount,
         .is_debit = true,
         .payment_mode = mode,
         .at_ms = out_ms,
         .description = "Discount — " + id + (reason.empty() ? "" : " — " + reason) + " (restored)",
         .metadata = meta(posting_kind::kDiscount),
         .id = ms + "_disc"});
  }
  // Takes the list out of the batch, which is finished with at this point.
  return std::move(batch).list();
}

}  // namespace

json::object voided_bookings_list(const json::object& document) {
  json::array open, resolved;
  for (const auto& entry : record_list(document, key::kVoidedBookings)) {
    const auto* stored = entry.if_object();
    // Entries that are not objects are skipped and so are missing from the counts as well.
    if (stored == nullptr) continue;
    // The display texts are added to a copy, so they never reach the stored register.
    json::object record = *stored;
    record["line"] = void_line(*stored);
    record["bill"] = bill_text(*stored);
    (is_resolved(*stored) ? resolved : open).push_back(std::move(record));
  }
  // The sizes are read before the arrays are moved into the result.
  const auto open_count = open.size(), resolved_count = resolved.size();
  return {{"openCount", open_count},
          {"resolvedCount", resolved_count},
          {"total", open_count + resolved_count},
          {"open", std::move(open)},
          {"resolved", std::move(resolved)}};
}

VoidResolution restore_voided_booking(const json::object& document, const std::string& id,
                                      std::int64_t now_ms) {
  auto found = open_void(document, id);
  VoidResolution done;
  done.booking_id = text_or_empty(found.record(), voided_field::kBookingId);
  const auto* copy = object_field(found.record(), voided_field::kOriginalBooking);
  json::array bookings = record_list(document, key::kBookings);
  // The booking id must be free, since later lookups by id expect to find a single booking.
  if (copy == nullptr || record_index(bookings, done.booking_id))
    refuse("A booking with this ID already exists — cannot restore over it.");
  // An independent copy, so the booking does not depend on the register entry that is changed
  // further down.
  const json::object booking = *copy;
  bookings.push_back(booking);

  const auto* guest = object_field(found.record(), voided_field::kOriginalCustomer);
  if (guest != nullptr) {
    done.guest_name = text_or_empty(*guest, customer_field::kName);
    // The guest list is copied only when the guest has to come back.
    const auto& customers = record_list(document, key::kCustomers);
    // A guest still on file keeps the current record; the saved copy is added only when the id is
    // gone.
    if (!record_index(customers, record_id(*guest))) {
      json::array with_guest = customers;
      with_guest.push_back(*guest);
      done.set[key::kCustomers] = std::move(with_guest);
    }
  }
  // Must run before mark_resolved: `guest` points into the register entry, and adding keys to that
  // entry can move its contents.
  auto transactions = repost(document, booking, guest, done.transactions, now_ms);
  mark_resolved(found.record(), "restored", now_ms);
  // The record is copied out before the list that contains it is moved into `set`.
  done.record = found.record();
  done.set[key::kBookings] = std::move(bookings);
  // With nothing posted, the transaction list is unchanged and is left out of the write.
  if (!done.transactions.empty()) done.set[key::kTransactions] = std::move(transactions);
  done.set[key::kVoidedBookings] = std::move(found.list);
  return done;
}

// Closes the gap with a note only: no booking, guest or posting is created, and the amount is kept
// as information in the stub.
VoidResolution stub_voided_booking(const json::object& document, const std::string& id,
                                   const StubForm& form, std::int64_t now_ms) {
  auto found = open_void(document, id);
  // Text made up only of blanks becomes empty, so it counts as not filled in below.
  const auto trim = [](const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  };
  const std::string label = trim(form.guest_name), note = trim(form.note),
                    amount_text = trim(form.amount);
  // An amount alone is not enough to identify the stay.
  if (label.empty() && note.empty()) refuse("Please provide at least a guest name or a note.");
  std::optional<double> amount;
  if (!amount_text.empty()) {
    // The form lets only digits and "." be typed.
    const bool typed = amount_text.find_first_not_of("0123456789.") == std::string::npos;
    // The character test keeps out forms such as "-5" or "1e3" before the text is read as a
    // number.
    amount = typed ? read_number_text(amount_text) : std::nullopt;
    if (!amount) refuse("Amount must be a number");
  }
  // The placeholder goes into the stub so that the list line has a name to show; the result's
  // guest name stays empty in that case.
  json::object stub{{"guestName", label.empty() ? "(unnamed)" : label}};
  if (amount) stub["amount"] = number_value(*amount);
  stub["note"] = note;
  stub["recordedAt"] = Clock::iso_utc(now_ms);
  auto& record = found.record();
  mark_resolved(record, "stubbed", now_ms);
  record[voided_field::kManualStub] = std::move(stub);

  VoidResolution done;
  done.booking_id = text_or_empty(record, voided_field::kBookingId);
  done.guest_name = label;
  // `record` refers into found.list, so it has to be copied before the list is moved on the next
  // line.
  done.record = record;
  done.set[key::kVoidedBookings] = std::move(found.list);
  return done;
}

}  // namespace roomvale::frontoffice
