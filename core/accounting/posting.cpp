/*
 * Builds posting records and joins them to an existing list. add() checks the amount, has
 * posting_record() lay out the fields and draws a voucher number where one is due; list() then
 * hands over the new postings ahead of the old ones. posting_record() fills its main fields
 * through rewrite_posting(), so new and rewritten records agree. read_posting_list() stands apart
 * and converts stored records for reading.
 */
#include "core/accounting/posting.hpp"

#include <cmath>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {

namespace field = store::transaction_field;

// numbering_ reads the member, not the moved-from parameter, which relies on transactions_ being
// declared first.
PostingBatch::PostingBatch(boost::json::array transactions)
    : transactions_(std::move(transactions)), numbering_(transactions_) {}

boost::json::object posting_record(const NewPosting& posting) {
  boost::json::object record;
  record[field::kId] = posting.id.empty() ? IdSource::next() : posting.id;
  // Places kept for the fields rewrite_posting writes, so that a fixed
  // number lands between the voucher type and the type.
  record[field::kDate] = nullptr;
  record[field::kVoucherType] = nullptr;
  if (posting.voucher_no) record[field::kVoucherNo] = *posting.voucher_no;
  rewrite_posting(record, posting);
  // Written after the posting's own fields, so an extra field with the same key replaces the value
  // set above.
  for (const auto& [key, value] : posting.fields) record[key] = value;
  if (posting.metadata) record[field::kMetadata] = *posting.metadata;
  return record;
}

void rewrite_posting(boost::json::object& record, const NewPosting& posting) {
  record[field::kDate] = posting.date.empty() ? Clock::iso_utc(posting.at_ms) : posting.date;
  record[field::kVoucherType] = posting.voucher_type;
  record[field::kType] = posting.type;
  record[field::kLedgerId] = posting.ledger_id;
  record[field::kCategory] = posting.category;
  record[field::kAmount] = store::number_value(store::round_rupees(posting.amount));
  record[field::kDescription] = posting.description;
  record[field::kPaymentMode] = posting.payment_mode;
  record[field::kIsDebit] = posting.is_debit;
}

boost::json::object PostingBatch::add(const NewPosting& posting) {
  // NaN and infinities become 0 and are refused on the next line. The check comes before the draw,
  // so a refused posting uses up no number.
  const double amount = std::isfinite(posting.amount) ? store::round_rupees(posting.amount) : 0;
  if (!(amount >= 1)) refuse(kAmountRefusal);

  boost::json::object record = posting_record(posting);
  if (posting.numbered && !posting.voucher_no) {
    record[field::kVoucherNo] =
        store::format_voucher_no(posting.voucher_type, numbering_.draw(posting.voucher_type));
  }
  added_.push_back(std::move(record));
  // The caller gets a copy, which stays whole when list() moves the batch's own record out.
  return added_.back();
}

// Moves the records out of the batch, so it belongs after the last add(). Adding A then B to a
// list holding C gives A, B, C.
boost::json::array PostingBatch::list() && {
  boost::json::array combined;
  combined.reserve(added_.size() + transactions_.size());
  for (auto& posting : added_) combined.emplace_back(std::move(posting));
  for (auto& entry : transactions_) combined.emplace_back(std::move(entry));
  return combined;
}

boost::json::array read_posting_list(const boost::json::array& transactions) {
  boost::json::array read;
  read.reserve(transactions.size());
  for (const auto& entry : transactions) {
    const auto* posting = entry.if_object();
    read.emplace_back(
        posting != nullptr ? boost::json::value(store::read_legacy_transaction(*posting)) : entry);
  }
  return read;
}

}  // namespace roomvale::accounting
