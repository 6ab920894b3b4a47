/*
 * Decides what may change in the chart of accounts and builds its new records, without writing to
 * any document. The delete checks judge facts the caller has already gathered:
 * group_delete_refusal expects a count such as ledgers_per_group yields. The record builders store
 * a name exactly as given, so the trimming and upper-casing of chart_name has to happen before
 * them.
 */
#include "core/accounting/chart_rules.hpp"

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"

namespace roomvale::accounting {
namespace {

namespace field = store::ledger_field;

bool is_system_ledger(std::string_view id) {
  for (const auto& standard : store::system_ledgers()) {
    if (store::record_id(standard.as_object()) == id) return true;
  }
  return false;
}

}  // namespace

// Only a to z are raised, so other bytes, such as those of accented UTF-8 letters, stay as typed.
// "  Cash in hand " becomes "CASH IN HAND".
std::string chart_name(std::string_view typed, std::string_view required_text) {
  const auto first = typed.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    refuse(required_text);
  }
  const auto last = typed.find_last_not_of(" \t\r\n");
  std::string name(typed.substr(first, last - first + 1));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return name;
}

std::optional<std::string_view> ledger_delete_refusal(std::string_view ledger_id,
                                                      bool posted_directly) {
  if (posted_directly) return kLedgerHasPostings;
  // Other flows post to these by their fixed ids at any time.
  if (is_system_ledger(ledger_id)) return kSystemLedgerRequired;
  return std::nullopt;
}

TextMap<std::size_t> ledgers_per_group(const boost::json::array& ledgers) {
  TextMap<std::size_t> counts;
  for (const auto& entry : ledgers) {
    if (const auto* ledger = entry.if_object()) {
      // A new key starts at zero here. A group without ledgers gets no entry, so a lookup must
      // read absence as 0.
      ++counts[store::text_or_empty(*ledger, field::kGroupId)];
    }
  }
  return counts;
}

std::optional<std::string_view> group_delete_refusal(std::size_t ledger_count) {
  if (ledger_count > 0) return kGroupHasLedgers;
  return std::nullopt;
}

boost::json::object new_ledger_group(std::string name, std::string_view nature) {
  return {
      {field::kId, IdSource::next()}, {field::kName, std::move(name)}, {field::kNature, nature}};
}

boost::json::object new_ledger(std::string name, std::string_view group_id, double opening) {
  return {{field::kId, IdSource::next()},
          {field::kName, std::move(name)},
          {field::kGroupId, group_id},
          {field::kOpeningBalance, store::number_value(opening)}};
}

// Entries that are not objects are skipped but still counted, so the index fits the list as
// passed. The first match wins.
std::optional<std::size_t> index_of_id(const boost::json::array& list, std::string_view id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto* record = list[i].if_object();
    if (record != nullptr && store::record_id(*record) == id) return i;
  }
  return std::nullopt;
}

}  // namespace roomvale::accounting
