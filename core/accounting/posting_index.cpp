/*
 * Reads each posting object once into a PostingFacts, parsing its date and swapping ledger ids for
 * small numbers. intern() hands out the numbers during construction; ledger_number() and
 * posted_directly() later look them up without adding any. LedgerBalances uses the same numbers as
 * indexes into its sums. posting_index() keeps the index in a process-wide cache tied to the
 * transactions list and builds it through the callback.
 */
#include "core/accounting/posting_index.hpp"

#include <algorithm>

#include "core/store/records/document_keys.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {

namespace field = store::transaction_field;

PostingIndex::PostingIndex(const boost::json::array& transactions) {
  postings_.reserve(transactions.size());
  for (std::size_t i = 0; i < transactions.size(); ++i) {
    const auto* posting = transactions[i].if_object();
    if (posting == nullptr) continue;
    PostingFacts facts;
    // The place in the stored list, not in postings_: with a non-object at place 1, the facts at
    // indexes 0 and 1 carry positions 0 and 2.
    facts.position = static_cast<std::uint32_t>(i);
    if (const auto* date = store::find_field(*posting, field::kDate);
        date != nullptr && date->is_string()) {
      const std::string_view text = date->get_string();
      // The day text is kept even when the date does not parse, so year matching still compares it
      // while dated stays false.
      facts.day_length = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 10));
      std::copy_n(text.data(), facts.day_length, facts.day.data());
      if (const auto at = store::parse_iso_instant(text)) {
        facts.at_ms = *at;
        facts.dated = true;
        oldest_ms_ = oldest_ms_ ? std::min(*oldest_ms_, *at) : *at;
      }
    }
    facts.amount = store::numeric_value(store::find_field(*posting, field::kAmount)).value_or(0);
    facts.debit = store::read_is_debit(*posting);
    const std::string_view ledger_id = store::read_ledger_id(*posting);
    // An empty id is interned too, so facts.ledger can index a per-ledger array without a check.
    facts.ledger = intern(ledger_id);
    if (!ledger_id.empty()) named_[facts.ledger] = true;
    const auto counterpart = store::counterpart_ledger(store::read_payment_mode(*posting));
    // If the posted ledger were kept as its own counterpart, its balance would take the amount on
    // both sides and not move.
    if (counterpart && *counterpart != ledger_id) facts.counterpart = intern(*counterpart);
    postings_.push_back(facts);
  }
}

std::int32_t PostingIndex::intern(std::string_view ledger_id) {
  const auto found = numbers_.find(ledger_id);
  if (found != numbers_.end()) return found->second;
  // The number is the index the id is about to take in ledger_ids_ and named_, so both must grow
  // by one here.
  const auto number = static_cast<std::int32_t>(ledger_ids_.size());
  ledger_ids_.emplace_back(ledger_id);
  named_.push_back(false);
  numbers_.emplace(std::string(ledger_id), number);
  return number;
}

std::int32_t PostingIndex::ledger_number(std::string_view ledger_id) const {
  const auto found = numbers_.find(ledger_id);
  return found == numbers_.end() ? kNoLedger : found->second;
}

bool PostingIndex::posted_directly(std::string_view ledger_id) const {
  const auto number = ledger_number(ledger_id);
  return number != kNoLedger && named_[number];
}

const PostingIndex& posting_index(store::DataStore& store) {
  static store::DerivedCache<PostingIndex, 1> cache({store::key::kTransactions});
  return cache.get(store, [](const boost::json::object& document) {
    return PostingIndex(store::record_list(document, store::key::kTransactions));
  });
}

}  // namespace roomvale::accounting
