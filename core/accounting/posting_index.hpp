#pragma once
#include <array>
#include <boost/json/array.hpp>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounting/chart.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/store/derived_cache.hpp"

// What the finance reads need of each posting, read once per revision of
// the posting list: its moment parsed, its calendar day, amount, side, and
// its ledger and implied counterpart as small numbers. A report then walks
// plain structs instead of looking fields up in 245,000 JSON objects.
namespace roomvale::accounting {

inline constexpr std::int32_t kNoLedger = -1;

struct PostingFacts {
  std::uint32_t position = 0;  // in the stored list (newest first)
  // The moment in ms; undated and unreadable dates sort first, as the epoch
  // would.
  std::int64_t at_ms = std::numeric_limits<std::int64_t>::min();
  double amount = 0;                // a non-number reads as 0
  std::int32_t ledger = kNoLedger;  // the ledger id posted to, interned
  // The ledger its payment mode implies as the other side, interned;
  // kNoLedger when none, or when it is the posted ledger itself.
  std::int32_t counterpart = kNoLedger;
  bool debit = false;
  bool dated = false;  // at_ms was read from the date
  std::uint8_t day_length = 0;
  std::array<char, 10> day{};  // the first ten characters of `date`

  std::string_view day_text() const { return {day.data(), day_length}; }
  bool in(const std::optional<YearRange>& year) const {
    return !year || in_year(day_text(), *year);
  }
};

class PostingIndex {
 public:
  // Entries that are not objects are skipped.
  explicit PostingIndex(const boost::json::array& transactions);

  const std::vector<PostingFacts>& postings() const { return postings_; }
  // Ledger ids as interned; an id never posted to answers kNoLedger.
  std::int32_t ledger_number(std::string_view ledger_id) const;
  const std::string& ledger_id(std::int32_t number) const { return ledger_ids_[number]; }
  std::size_t ledger_count() const { return ledger_ids_.size(); }
  // Whether some posting names the ledger itself (postings reaching it only
  // through their payment mode do not count).
  bool posted_directly(std::string_view ledger_id) const;
  // The earliest readable moment, or nullopt with no dated posting.
  std::optional<std::int64_t> oldest_ms() const { return oldest_ms_; }

 private:
  std::int32_t intern(std::string_view ledger_id);

  std::vector<PostingFacts> postings_;
  std::vector<std::string> ledger_ids_;
  std::vector<bool> named_;  // per ledger number: named by a posting itself
  TextMap<std::int32_t> numbers_;
  std::optional<std::int64_t> oldest_ms_;
};

// The index of a store's posting list, rebuilt only when the list may have
// changed (revisions are never reused, not even by another store). One for
// the process, shared by the ledgers, reports, day book and audit.
const PostingIndex& posting_index(store::DataStore& store);

}  // namespace roomvale::accounting
