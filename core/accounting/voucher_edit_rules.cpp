/*
 * Works out the changes for editing one voucher, editing many at once and adding many at once.
 * Each of the three entry points copies the document's transactions, alters the copy and returns a
 * DayBookChange holding the whole new list, the audit notes and the answer. Nothing is saved here;
 * that is left to the caller. Unacceptable input ends in refuse() before a change is returned, so
 * a refused call has no partial effect on the document.
 */
#include "core/accounting/voucher_edit_rules.hpp"

#include <cmath>
#include <random>
#include <set>

#include "core/accounting/chart.hpp"
#include "core/accounting/posting.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace field = store::transaction_field;

// Credit is not among them, although the bulk add below names it as a mode. The refusal text in
// bulk_edit_vouchers spells out this list and must change with it.
constexpr std::string_view kBulkModes[] = {"Cash", "Bank", "Online", "Petty Cash", "Journal"};

// Gives the place of the first record with this id. Entries that are not objects or have no text
// id are passed over but still counted, so the result fits the original array.
std::optional<std::size_t> index_of(const json::array& list, std::string_view id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto* record = list[i].if_object();
    if (record == nullptr) continue;
    const auto* stored = record->if_contains(field::kId);
    if (stored != nullptr && stored->is_string() && stored->get_string() == id) return i;
  }
  return std::nullopt;
}

std::string shown_category(const json::object& posting) {
  const std::string category = store::text_or_empty(posting, field::kCategory);
  return category.empty() ? "Unknown ledger" : category;
}

// at() throws on a missing field, so the posting must carry all six metadata fields. The note
// takes copies, and the record may be moved afterwards.
AuditNote posting_note(std::string_view action, std::string summary, const json::object& posting) {
  return {"transaction",
          std::string(action),
          std::move(summary),
          {.entity_id = store::record_id(posting),
           .amount = store::number_or_zero(posting, field::kAmount),
           .metadata = json::object{{"ledgerId", posting.at(field::kLedgerId)},
                                    {"category", posting.at(field::kCategory)},
                                    {"type", posting.at(field::kType)},
                                    {"isDebit", posting.at(field::kIsDebit)},
                                    {"date", posting.at(field::kDate)},
                                    {"paymentMode", posting.at(field::kPaymentMode)}}}};
}

json::array id_list(const std::vector<std::string>& ids) {
  json::array list;
  for (const auto& id : ids) list.emplace_back(id);
  return list;
}

// Row 2 at moment 1000 with the random number 4821 gives "1000-2-4821". The row keeps ids of one
// call apart; the random part makes a clash between two calls in the same millisecond unlikely.
std::string bulk_id(std::int64_t now_ms, std::size_t row) {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<int> below_million(0, 999999);
  return std::to_string(now_ms) + "-" + std::to_string(row) + "-" +
         std::to_string(below_million(random));
}

}  // namespace

DayBookChange update_voucher(const json::object& document, const std::string& id,
                             const VoucherForm& form, std::int64_t now_ms) {
  json::array transactions = store::record_list(document, key::kTransactions);
  const auto at = index_of(transactions, id);
  // Must come before the next line, which dereferences the position.
  if (!at) refuse(kEntryGone);
  json::object record = store::read_legacy_transaction(transactions[*at].get_object());
  // An empty booking id counts as no link. A linked entry is refused because its booking refreshes
  // the ledger, so the change belongs in the booking.
  if (const auto booking = store::posting_booking_id(record); booking && !booking->empty()) {
    refuse("This entry is linked to booking " + *booking +
           ". Edit the booking in Reception → History — the ledger will refresh automatically.");
  }
  const Chart chart(document);
  const NewPosting posting = voucher_posting(form, chart, now_ms);
  rewrite_posting(record, posting);
  // Copied rather than moved, because the note and the answer still need the record.
  transactions[*at] = record;

  DayBookChange change;
  // Made after the rewrite, so the note carries the new values; the former ones are not recorded
  // in it.
  change.notes.push_back(posting_note(
      "update", "Edited " + posting.voucher_type + " voucher — " + shown_category(record), record));
  change.set[key::kTransactions] = std::move(transactions);
  change.result = std::move(record);
  return change;
}

DayBookChange bulk_edit_vouchers(const json::object& document, const std::vector<std::string>& ids,
                                 const std::optional<std::string>& payment_mode,
                                 const std::optional<std::string>& ledger_id) {
  // Equal flags mean both or neither were given. Past this point exactly one is set, so testing
  // `payment_mode` alone is enough to tell the two kinds of edit apart.
  if (payment_mode.has_value() == ledger_id.has_value())
    refuse("Choose either a payment mode or a ledger");
  if (ids.empty()) refuse("Select at least one entry");
  const Chart chart(document);
  const json::object* ledger = nullptr;
  if (payment_mode) {
    bool known = false;
    for (const auto mode : kBulkModes) known = known || mode == *payment_mode;
    if (!known) refuse("Payment mode must be Cash, Bank, Online, Petty Cash or Journal");
  } else {
    // An empty id is turned down without a lookup and gets the same refusal as an unknown one.
    ledger = ledger_id->empty() ? nullptr : chart.ledger(*ledger_id);
    if (ledger == nullptr) refuse("Pick a valid ledger");
  }
  const std::string ledger_name =
      ledger != nullptr ? store::text_or_empty(*ledger, store::ledger_field::kName) : "";
  // May be null even for a valid ledger, when its group cannot be found; the postings then keep
  // the type they had.
  const auto* group = ledger != nullptr ? chart.group_of(*ledger) : nullptr;

  json::array transactions = store::record_list(document, key::kTransactions);
  DayBookChange change;
  std::vector<std::string> updated;
  // As a set, ids repeated in the request count once, and each posting is tested with a quick
  // lookup.
  const std::set<std::string> wanted(ids.begin(), ids.end());
  for (auto& entry : transactions) {
    auto* stored = entry.if_object();
    // Ids that match nothing are passed over silently: asking for a, a and x when x is gone
    // updates one entry.
    if (stored == nullptr || !wanted.count(store::record_id(*stored))) continue;
    json::object posting = store::read_legacy_transaction(*stored);
    // Copied out now because the posting is moved back into the list before the id is noted as
    // updated.
    const std::string id = store::record_id(posting);
    json::object before;
    json::object after;
    if (payment_mode) {
      // Read before the overwrite on the next line, or the note would show the new mode twice.
      before["paymentMode"] = posting.at(field::kPaymentMode);
      posting[field::kPaymentMode] = *payment_mode;
      after["paymentMode"] = *payment_mode;
      change.notes.push_back(
          {"transaction",
           "update",
           "Bulk edit: " + store::text_or_empty(posting, field::kCategory) + " payment mode → " +
               *payment_mode,
           {.entity_id = id,
            .metadata =
                json::object{{"id", id}, {"before", before}, {"after", after}, {"bulk", true}}}});
    } else {
      // Ledger and category change together, since the category holds the ledger's name; both
      // former values are kept for the note.
      before["ledgerId"] = posting.at(field::kLedgerId);
      before["category"] = store::text_or_empty(posting, field::kCategory);
      posting[field::kLedgerId] = *ledger_id;
      posting[field::kCategory] = ledger_name;
      if (group != nullptr)
        posting[field::kType] = store::text_or_empty(*group, store::ledger_field::kNature);
      after["ledgerId"] = *ledger_id;
      after["category"] = ledger_name;
      change.notes.push_back(
          {"transaction",
           "update",
           "Bulk edit: voucher re-assigned to \"" + ledger_name + "\"",
           {.entity_id = id,
            .metadata =
                json::object{{"id", id}, {"before", before}, {"after", after}, {"bulk", true}}}});
    }
    entry = std::move(posting);
    updated.push_back(id);
  }
  // Refused only when not one entry was found; a partial match goes through and the count tells
  // how many.
  if (updated.empty()) refuse(kEntryGone);

  const std::string count = std::to_string(updated.size());
  json::object summary_meta{{"ids", id_list(updated)}};
  std::string summary;
  std::string notice;
  if (payment_mode) {
    summary_meta["paymentMode"] = *payment_mode;
    summary = "Bulk updated payment mode to " + *payment_mode + " for " + count + " voucher(s)";
    notice = "Payment mode updated for " + entries_text(updated.size());
  } else {
    summary_meta["ledgerId"] = *ledger_id;
    summary = "Bulk re-assigned ledger to \"" + ledger_name + "\" for " + count + " voucher(s)";
    notice = "Ledger updated for " + entries_text(updated.size());
  }
  // Marks the closing note that covers the whole edit. It follows the notes of the single entries,
  // so an edit of three vouchers leaves four notes.
  summary_meta["bulkSummary"] = true;
  summary_meta["count"] = updated.size();
  change.notes.push_back({"transaction", "update", summary, {.metadata = std::move(summary_meta)}});
  change.set[key::kTransactions] = std::move(transactions);
  change.result = json::object{{"updated", updated.size()}, {"notice", notice}};
  return change;
}

DayBookChange bulk_add_vouchers(const json::object& document, const std::vector<BulkRow>& rows,
                                std::int64_t now_ms) {
  const Chart chart(document);
  std::vector<NewPosting> postings;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const BulkRow& row = rows[i];
    const auto* ledger = row.ledger_id.empty() ? nullptr : chart.ledger(row.ledger_id);
    // Unfilled rows are skipped before the checks below, so an empty row with an odd type or mode
    // does no harm. A filled row that fails a check refuses the whole request, the rows before it
    // included.
    if (ledger == nullptr || !std::isfinite(row.amount) || store::round_rupees(row.amount) < 1)
      continue;
    limits::require_within(row.amount, limits::kAmount);
    if (!is_voucher_type(row.voucher_type))
      refuse("Voucher type must be Receipt, Payment, Journal, Contra, Sales or Purchase");
    if (!is_payment_mode(row.payment_mode))
      refuse("Payment mode must be Cash, Bank, Online, Petty Cash, Journal or Credit");
    NewPosting posting;
    // A row without a date is posted at the present moment.
    if (row.date.empty()) {
      posting.at_ms = now_ms;
    } else {
      posting.at_ms = Clock::from_local(typed_calendar_date(row.date));  // at 12:00 local
    }
    const bool receipt = row.voucher_type == "Receipt";
    const auto* group = chart.group_of(*ledger);
    posting.voucher_type = row.voucher_type;
    posting.ledger_id = row.ledger_id;
    posting.category = store::text_or_empty(*ledger, store::ledger_field::kName);
    // Without a group to give the nature, the type falls back on the voucher: Income for a
    // receipt, Expense for the others.
    posting.type = group != nullptr ? store::text_or_empty(*group, store::ledger_field::kNature)
                                    : std::string(receipt ? "Income" : "Expense");
    posting.amount = row.amount;
    // Only a receipt credits its ledger; every other voucher type is entered as a debit.
    posting.is_debit = !receipt;
    posting.payment_mode = row.payment_mode;
    posting.description = row.narration;
    // `i` is the row's place in the request, skipped rows included, so the numbers may have gaps
    // but do not repeat within a call.
    posting.id = bulk_id(now_ms, i);
    postings.push_back(std::move(posting));
  }
  if (postings.empty()) refuse("Fill at least one row with a ledger and amount");

  // Adding starts only once all rows have passed, and goes in the order of the rows.
  PostingBatch batch(store::record_list(document, key::kTransactions));
  DayBookChange change;
  for (const NewPosting& posting : postings) {
    const json::object record = batch.add(posting);
    // Read back from the stored record, not from the row, so the note gives the amount as it was
    // posted.
    const double amount = store::number_or_zero(record, field::kAmount);
    change.notes.push_back(
        {"transaction",
         "create",
         "Bulk-add " + posting.voucher_type + " — " + posting.category + " " + rupee_text(amount),
         {.entity_id = store::record_id(record),
          .amount = amount,
          .metadata = json::object{{"ledgerId", posting.ledger_id}, {"bulkAdd", true}}}});
  }
  // This uses up the batch, so it comes after the last add.
  change.set[key::kTransactions] = std::move(batch).list();
  // Five rows with three filled answer 3 posted and 2 skipped.
  change.result = json::object{{"posted", postings.size()},
                               {"skipped", rows.size() - postings.size()},
                               {"notice", "Posted " + entries_text(postings.size())}};
  return change;
}

}  // namespace roomvale::accounting
