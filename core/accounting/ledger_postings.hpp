#pragma once
#include <boost/json/array.hpp>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounting/chart.hpp"

// The posting list reduced to what balances read, in stored order: the
// ledger it names, the ledger its payment mode implies, amount, side and
// UTC day. Reading the stored records (the legacy way) is the costly part
// of a balance, so the screens keep this per revision of the list and sum
// it for any year. It holds copies only, nothing of the document.
namespace roomvale::accounting {

class LedgerPostings {
 public:
  explicit LedgerPostings(const boost::json::array& transactions);

  // A ledger id as it appears in the postings (named or implied); ids are
  // numbered from 0 in order of first appearance.
  static constexpr std::uint32_t kNoLedger = UINT32_MAX;
  std::uint32_t slot_of(std::string_view ledger_id) const;
  std::size_t slot_count() const { return slot_count_; }

  // Whether some posting names the ledger itself (postings reaching it only
  // through their payment mode do not count).
  bool posted_directly(std::string_view ledger_id) const;

  struct Entry {
    // The first ten characters of `date`, which year membership compares.
    std::array<char, 10> day{};
    std::uint8_t day_size = 0;
    bool debit = false;
    std::uint32_t own = kNoLedger;
    std::uint32_t counterpart = kNoLedger;  // kNoLedger: none, or the ledger itself
    double amount = 0;

    std::string_view day_text() const { return {day.data(), day_size}; }
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::uint32_t slot_for(std::string_view ledger_id);

  TextMap<std::uint32_t> slots_;
  std::uint32_t slot_count_ = 0;
  std::vector<bool> named_;  // per slot: named by a posting itself
  std::vector<Entry> entries_;
};

}  // namespace roomvale::accounting
