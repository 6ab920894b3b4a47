#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/accounting/chart.hpp"

// What may change in the chart of accounts, and the records it is made of.
namespace roomvale::accounting {

inline constexpr std::string_view kLedgerHasPostings =
    "Cannot delete: ledger has active transaction history";
inline constexpr std::string_view kSystemLedgerRequired =
    "Cannot delete: system ledger is required by the application";
inline constexpr std::string_view kGroupHasLedgers =
    "Cannot delete: group still contains active ledgers";
inline constexpr std::string_view kWrongPasskey = "Incorrect security passkey";

// Typed names are kept trimmed and upper-cased; a blank one is refused
// (invalid) with `required_text`.
std::string chart_name(std::string_view typed, std::string_view required_text);

// Why the ledger cannot be deleted, checked in this order: postings of its
// own anywhere in the list (see PostingIndex::posted_directly), then being
// one of the ten system ledgers; nullopt when it can.
std::optional<std::string_view> ledger_delete_refusal(std::string_view ledger_id,
                                                      bool posted_directly);

// How many ledgers belong to each group id.
TextMap<std::size_t> ledgers_per_group(const boost::json::array& ledgers);
std::optional<std::string_view> group_delete_refusal(std::size_t ledger_count);

// New records, ids from the id source.
boost::json::object new_ledger_group(std::string name, std::string_view nature);
boost::json::object new_ledger(std::string name, std::string_view group_id, double opening);

// Index of the record with this id in the list; nullopt when none has it.
std::optional<std::size_t> index_of_id(const boost::json::array& list, std::string_view id);

}  // namespace roomvale::accounting
