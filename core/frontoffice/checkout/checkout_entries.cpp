/*
 * Rewrites a booking's ledger entries for a check-out: earlier check-out postings are filtered
 * out, then a balance receipt or refund journal and a discount journal are added to what remains.
 * The metadata written here (booking id, kind and, on Pay Later, the guest) is what a later
 * check-out of the same booking relies on to replace these entries or refuse a new payment mode.
 * The functions share no state, but refuse_if_credit_settled needs the list as it was before
 * without_checkout_entries drops the Pay Later balance.
 */
#include "core/frontoffice/checkout/checkout_entries.hpp"

#include <array>
#include <string_view>

#include "core/accounting/posting.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/amounts.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
namespace tf = store::transaction_field;
using accounting::NewPosting;
using namespace store;

constexpr std::string_view kCreditCustomerId = "creditCustomerId";
constexpr std::string_view kAdvanceReceiptNo = "advanceReceiptNo";  // on the booking
constexpr std::string_view kSettlementExists =
    "This booking was checked out on Pay Later and a settlement already exists for the guest. "
    "Reverse the settlement (Finance → Sundry Debtors → delete the settlement entry) before "
    "changing the payment mode.";

// Kinds a check-out writes (or older check-outs wrote) for a booking.
constexpr std::array<std::string_view, 6> kCheckoutKinds = {posting_kind::kCheckoutBalance,
                                                            posting_kind::kRefundOverpayment,
                                                            posting_kind::kDiscount,
                                                            posting_kind::kLegacyAdvanceSettlement,
                                                            posting_kind::kLegacyCheckoutRevenue,
                                                            "room_revenue"};

bool of_booking(const json::object& posting, const std::string& booking_id) {
  const auto id = posting_booking_id(posting);
  return id && *id == booking_id;
}

std::string meta_text(const json::object& posting, std::string_view key) {
  const auto* metadata = object_field(posting, tf::kMetadata);
  return metadata != nullptr ? text_or_empty(*metadata, key) : std::string();
}

// The kind is tested first; the category test then catches postings of other kinds that are filed
// under "bill settlement", in any letter case.
bool is_checkout_entry(const json::object& posting, const std::string& booking_id) {
  if (!of_booking(posting, booking_id)) return false;
  const std::string kind = posting_kind_of(posting);
  for (const auto checkout_kind : kCheckoutKinds) {
    if (kind == checkout_kind) return true;
  }
  return lower_ascii(text_or_empty(posting, tf::kCategory)) == "bill settlement";
}

// Callers pass `amount` as a positive figure and give the direction in `is_debit`: a refund of
// 1000 arrives as 1000 with `is_debit` true.
NewPosting entry(std::string id, const char* voucher_type, const char* type,
                 std::string_view ledger_id, const char* category, double amount, bool is_debit,
                 const Settlement& s, std::int64_t now_ms, std::string description,
                 json::object metadata) {
  NewPosting posting;
  posting.id = std::move(id);
  posting.voucher_type = voucher_type;
  posting.type = type;
  posting.ledger_id = std::string(ledger_id);
  posting.category = category;
  posting.amount = amount;
  posting.is_debit = is_debit;
  posting.payment_mode = s.payment_mode;
  posting.at_ms = now_ms;
  posting.description = std::move(description);
  posting.metadata = std::move(metadata);
  posting.numbered = false;  // the load numbers front-office postings
  return posting;
}

}  // namespace

// Works in two passes: the first takes the guest's id from this booking's Pay Later balance, the
// second searches the whole ledger for a debtor settlement with that id. The match is on the
// guest, not the booking, so a settlement made over another stay also refuses the change.
void refuse_if_credit_settled(const json::array& transactions, const std::string& booking_id,
                              const std::string& new_mode) {
  if (new_mode == kPayLater) return;
  std::string debtor;
  for (const auto& value : transactions) {
    const auto* posting = value.if_object();
    if (posting == nullptr || !of_booking(*posting, booking_id) ||
        posting_kind_of(*posting) != posting_kind::kCheckoutBalance ||
        text_or_empty(*posting, tf::kPaymentMode) != kPayLater)
      continue;
    debtor = meta_text(*posting, kCreditCustomerId);
    if (!debtor.empty()) break;
  }
  // Without a guest id there is nothing to look for; going on would match the blank id with
  // settlements that carry none either.
  if (debtor.empty()) return;
  for (const auto& value : transactions) {
    const auto* posting = value.if_object();
    if (posting != nullptr && posting_kind_of(*posting) == posting_kind::kDebtorSettlement &&
        meta_text(*posting, kCreditCustomerId) == debtor)
      refuse(kSettlementExists);
  }
}

// Takes the array by value and moves the surviving postings across in their order. Elements that
// are not objects are kept as they are, and `dropped` counts what was removed, for the audit
// entry.
KeptPostings without_checkout_entries(json::array transactions, const std::string& booking_id) {
  KeptPostings kept;
  kept.list.reserve(transactions.size());
  for (auto& value : transactions) {
    const auto* posting = value.if_object();
    if (posting != nullptr && is_checkout_entry(*posting, booking_id)) {
      ++kept.dropped;
      continue;
    }
    kept.list.push_back(std::move(value));
  }
  return kept;
}

// The id key is written even when the booking has no customer id; refuse_if_credit_settled then
// passes over that posting as naming nobody.
json::object credit_customer(const json::object& booking, const GuestOfBooking& guest,
                             const std::string& mode) {
  if (mode != kPayLater) return {};
  json::object named{{kCreditCustomerId, text_or_empty(booking, booking_field::kCustomerId)},
                     {"creditCustomerName", guest.name.empty() ? "Guest" : guest.name}};
  if (!guest.phone.empty()) named["creditCustomerPhone"] = guest.phone;
  return named;
}

CheckoutEntries post_checkout_entries(json::array kept, const json::object& booking,
                                      const Folio& folio, const Settlement& s,
                                      const GuestOfBooking& guest, std::int64_t now_ms) {
  const std::string id = record_id(booking);
  const std::string t = std::to_string(now_ms);
  // The discount is left out because it gets its own journal. With a subtotal of 5000, an advance
  // of 2000 and a discount of 500, room revenue is credited 3000 and the discount ledger debited
  // 500, a net of 2500. A gross of exactly 0 posts neither receipt nor refund, though a discount
  // is still posted.
  const double gross = folio.subtotal() - folio.advance;  // before the discount
  accounting::PostingBatch batch(std::move(kept));
  CheckoutEntries out;

  if (gross > 0) {
    json::object metadata{{"bookingId", id}, {"type", posting_kind::kCheckoutBalance}};
    if (!s.narration.empty()) metadata["narration"] = s.narration;
    metadata["breakdown"] = json::object{{"subtotal", number_value(folio.subtotal())},
                                         {"advance", number_value(folio.advance)},
                                         {"discount", number_value(folio.discount)},
                                         {"netCollected", number_value(folio.total())}};
    // Adds nothing unless the mode is Pay Later. The guest's id stored here is what
    // refuse_if_credit_settled reads if the booking is checked out again.
    for (const auto& [key, value] : credit_customer(booking, guest, s.payment_mode))
      metadata[key] = value;
    NewPosting posting =
        entry(t, "Receipt", "Income", system_ledger::kRoomRevenue, "Checkout Balance", gross, false,
              s, now_ms,
              "Checkout balance — " + id + " (" + roomvale::json::number_text(folio.nights()) +
                  " nights)" + (s.narration.empty() ? "" : " — " + s.narration),
              std::move(metadata));
    posting.fields = {{tf::kReceiptNo, id}};
    const std::string advance_receipt = text_or_empty(booking, kAdvanceReceiptNo);
    if (!advance_receipt.empty()) posting.fields[tf::kAdvanceReceiptNo] = advance_receipt;
    out.added.push_back(batch.add(posting));
  } else if (gross < 0) {
    // The advance was larger than the bill, so the sign is turned round and the entry debits
    // revenue: a subtotal of 3000 against an advance of 4000 gives -1000, posted as a debit of
    // 1000. It can reuse the id `t` because the receipt branch did not run.
    NewPosting posting = entry(
        t, "Journal", "Income", system_ledger::kRoomRevenue, "Refund (overpayment)", -gross, true,
        s, now_ms,
        "Refund — " + id + " (advance exceeded bill by " + documents::format_rupees(-gross) + ")",
        json::object{{"bookingId", id},
                     {"type", posting_kind::kRefundOverpayment},
                     {"advance", number_value(folio.advance)},
                     {"subtotal", number_value(folio.subtotal())},
                     {"refundAmount", number_value(-gross)}});
    posting.fields = {{tf::kReceiptNo, id}};
    out.added.push_back(batch.add(posting));
  }
  if (folio.discount > 0) {
    json::object metadata{{"bookingId", id}, {"type", posting_kind::kDiscount}};
    if (!s.discount_reason.empty()) metadata["discountReason"] = s.discount_reason;
    // The id is one millisecond value further on, so it differs from that of the receipt or refund
    // made in the same call; the posting's time stays `now_ms`.
    out.added.push_back(batch.add(
        entry(std::to_string(now_ms + 1), "Journal", "Expense", system_ledger::kDiscountAllowed,
              "Discount", folio.discount, true, s, now_ms,
              "Discount — " + id + (s.discount_reason.empty() ? "" : " — " + s.discount_reason),
              std::move(metadata))));
  }
  // Gives up the batch's list, so this has to come after the last add.
  out.transactions = std::move(batch).list();
  return out;
}

}  // namespace roomvale::frontoffice
