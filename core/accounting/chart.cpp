/*
 * Answers questions about ledgers and groups from two hash maps that point into the stored lists.
 * A ledger's nature is not its own: it is reached through the ledger's group id, and each step
 * that finds nothing falls back to Asset. The balance sheet audit relies on that path to choose a
 * side for each ledger.
 */
#include "core/accounting/chart.hpp"

#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::accounting {
namespace {

using store::ledger_field::kGroupId;
using store::ledger_field::kNature;

// emplace leaves an existing key alone, which is what makes the first of several equal ids count.
// The values are pointers to the list's elements, so adding to or erasing from the list would
// leave them dangling.
void index_by_id(const boost::json::array& list, TextMap<const boost::json::object*>& index) {
  index.reserve(list.size());
  for (const auto& entry : list) {
    if (const auto* record = entry.if_object()) index.emplace(store::record_id(*record), record);
  }
}

const boost::json::object* find_in(const TextMap<const boost::json::object*>& index,
                                   std::string_view id) {
  const auto found = index.find(id);
  return found == index.end() ? nullptr : found->second;
}

}  // namespace

bool is_nature(std::string_view text) {
  return text == nature::kAsset || text == nature::kLiability || text == nature::kIncome ||
         text == nature::kExpense || text == nature::kEquity;
}

bool is_debit_natured(std::string_view nature) {
  return nature == nature::kAsset || nature == nature::kExpense;
}

Chart::Chart(const boost::json::array& groups, const boost::json::array& ledgers)
    : groups_(groups), ledgers_(ledgers) {
  index_by_id(groups, group_by_id_);
  index_by_id(ledgers, ledger_by_id_);
}

Chart::Chart(const boost::json::object& document)
    : Chart(store::record_list(document, store::key::kLedgerGroups),
            store::record_list(document, store::key::kLedgers)) {}

const boost::json::object* Chart::ledger(std::string_view id) const {
  return find_in(ledger_by_id_, id);
}

const boost::json::object* Chart::group(std::string_view id) const {
  return find_in(group_by_id_, id);
}

const boost::json::object* Chart::group_of(const boost::json::object& ledger) const {
  return group(store::text_or_empty(ledger, kGroupId));
}

// Goes by id first, then hands over to the overload that reads the group.
std::string Chart::nature_of(std::string_view ledger_id) const {
  const auto* found = ledger(ledger_id);
  return found == nullptr ? std::string(nature::kAsset) : nature_of(*found);
}

// A group that is found but carries no nature gives an empty text, not Asset.
std::string Chart::nature_of(const boost::json::object& ledger) const {
  const auto* owner = group_of(ledger);
  if (owner == nullptr) return std::string(nature::kAsset);
  return store::text_or_empty(*owner, kNature);
}

}  // namespace roomvale::accounting
