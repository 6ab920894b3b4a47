#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounting/chart.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/accounting/posting_index.hpp"

// The balance rule every report uses: a ledger's own postings, plus, for
// the cash, bank and sundry-debtors ledgers, the postings of other ledgers
// whose payment mode implies them as the other side.
namespace roomvale::accounting {

struct Balance {
  double dr = 0;
  double cr = 0;
  double opening = 0;
  std::string nature{nature::kAsset};

  // dr − cr + opening for debit natures, cr − dr + opening for the others.
  double net() const;
  // "Dr" or "Cr" as the balance is shown: debit natures "Dr" when net ≥ 0,
  // credit natures "Cr" when net ≥ 0, the other side otherwise.
  std::string_view side() const;
};

// {dr, cr, netBal, opening, nature, side, amount (|netBal|)}
boost::json::object balance_json(const Balance& balance);

// Every ledger's balance over the postings of `year` (all postings when
// nullopt), in one pass over the list. Postings are read the legacy way;
// those whose ledger is unknown move only their implied counterpart.
class LedgerBalances {
 public:
  LedgerBalances(const Chart& chart, const boost::json::array& transactions,
                 const std::optional<YearRange>& year);
  // The same over postings already read, which must outlive this.
  LedgerBalances(const Chart& chart, const PostingIndex& postings,
                 const std::optional<YearRange>& year);

  // Zeros and "Asset" for an id that matches no ledger.
  Balance of(std::string_view ledger_id) const;

 private:
  struct Sums {
    double dr = 0;
    double cr = 0;
  };
  void sum(const std::optional<YearRange>& year);

  const Chart& chart_;
  std::shared_ptr<const PostingIndex> read_here_;  // when built from the stored list
  const PostingIndex& postings_;
  std::vector<Sums> sums_;  // per interned ledger number
};

// Σ +openingBalance over debit-natured ledgers and −openingBalance over the
// others: what the opening balances leave unmatched.
double opening_balance_equity(const Chart& chart);

}  // namespace roomvale::accounting
