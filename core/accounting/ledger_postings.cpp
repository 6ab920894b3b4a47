/*
 * Reduces stored posting records to flat entries, in one pass made by the constructor. Ledger ids,
 * both named and implied, become slot numbers through slot_for(), which adds a slot for an id it
 * has not met; slot_of() and posted_directly() look ids up and add nothing. slots_, named_ and
 * slot_count_ grow together, so a slot number is a valid index into named_.
 */
#include "core/accounting/ledger_postings.hpp"

#include <algorithm>

#include "core/store/document/json_fields.hpp"
#include "core/store/document/ledger.hpp"
#include "core/store/document/transaction.hpp"

namespace roomvale::accounting {
namespace {

namespace field = store::transaction_field;

std::string_view date_of(const boost::json::object& posting) {
  const auto* date = store::find_field(posting, field::kDate);
  return date != nullptr && date->is_string() ? std::string_view(date->get_string())
                                              : std::string_view();
}

double amount_of(const boost::json::object& posting) {
  return store::numeric_value(store::find_field(posting, field::kAmount)).value_or(0);
}

}  // namespace

LedgerPostings::LedgerPostings(const boost::json::array& transactions) {
  entries_.reserve(transactions.size());
  for (const auto& stored : transactions) {
    const auto* posting = stored.if_object();
    if (posting == nullptr) continue;
    Entry entry;
    // Cut to the ten characters entry.day holds: "2024-04-01T09:30:00Z" keeps "2024-04-01", and a
    // missing date gives an empty day.
    const std::string_view day = date_of(*posting).substr(0, entry.day.size());
    std::copy(day.begin(), day.end(), entry.day.begin());
    entry.day_size = static_cast<std::uint8_t>(day.size());
    entry.amount = amount_of(*posting);
    entry.debit = store::read_is_debit(*posting);
    const std::string_view ledger_id = store::read_ledger_id(*posting);
    // An empty ledger id gets a slot too, so own is a real slot in each stored entry, but the
    // empty id is not marked as named.
    entry.own = slot_for(ledger_id);
    if (!ledger_id.empty()) named_[entry.own] = true;
    // A posting made on its implied counterpart itself counts once.
    const auto counterpart = store::counterpart_ledger(store::read_payment_mode(*posting));
    if (counterpart && *counterpart != ledger_id) entry.counterpart = slot_for(*counterpart);
    entries_.push_back(entry);
  }
}

std::uint32_t LedgerPostings::slot_for(std::string_view ledger_id) {
  const auto found = slots_.find(ledger_id);
  if (found != slots_.end()) return found->second;
  // The new slot takes the count before it is raised: the first id gets 0, the next 1.
  slots_.emplace(std::string(ledger_id), slot_count_);
  named_.push_back(false);
  return slot_count_++;
}

std::uint32_t LedgerPostings::slot_of(std::string_view ledger_id) const {
  const auto found = slots_.find(ledger_id);
  return found == slots_.end() ? kNoLedger : found->second;
}

bool LedgerPostings::posted_directly(std::string_view ledger_id) const {
  const auto slot = slot_of(ledger_id);
  // kNoLedger is tested first, as named_ has no element at that index.
  return slot != kNoLedger && named_[slot];
}

}  // namespace roomvale::accounting
