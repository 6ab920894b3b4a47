/*
 * Turns postings into ledger balances. The constructors run sum(), which totals debits and credits
 * per ledger number, and of() joins those totals to a chart ledger's nature and opening balance.
 * Balance then derives the signed net, and from it the side and amount a report shows. The chart,
 * and a posting index passed in from outside, are held by reference and must outlive the object.
 */
#include "core/accounting/ledger_balance.hpp"

#include <cmath>

#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"

namespace roomvale::accounting {

double Balance::net() const {
  // With dr 500, cr 200 and opening 100, a debit nature nets 400, while a credit nature nets −200
  // and so shows as "Dr" 200.
  return is_debit_natured(nature) ? dr - cr + opening : cr - dr + opening;
}

std::string_view Balance::side() const {
  const bool debit_nature = is_debit_natured(nature);
  if (net() >= 0) return debit_nature ? "Dr" : "Cr";
  return debit_nature ? "Cr" : "Dr";
}

boost::json::object balance_json(const Balance& balance) {
  const double net = balance.net();
  return {{"dr", store::number_value(balance.dr)},
          {"cr", store::number_value(balance.cr)},
          {"netBal", store::number_value(net)},
          {"opening", store::number_value(balance.opening)},
          {"nature", balance.nature},
          {"side", balance.side()},
          {"amount", store::number_value(std::fabs(net))}};
}

// read_here_ is declared before postings_, so the index exists when the reference binds to it;
// being shared, it stays at one address when this object is copied.
LedgerBalances::LedgerBalances(const Chart& chart, const boost::json::array& transactions,
                               const std::optional<YearRange>& year)
    : chart_(chart),
      read_here_(std::make_shared<const PostingIndex>(transactions)),
      postings_(*read_here_) {
  sum(year);
}

LedgerBalances::LedgerBalances(const Chart& chart, const PostingIndex& postings,
                               const std::optional<YearRange>& year)
    : chart_(chart), postings_(postings) {
  sum(year);
}

void LedgerBalances::sum(const std::optional<YearRange>& year) {
  // Summed in list order, as a pass over the records would, so every
  // report gives the same figures to the last bit.
  sums_.assign(postings_.ledger_count(), Sums{});
  for (const PostingFacts& posting : postings_.postings()) {
    if (!posting.in(year)) continue;
    // A debit of 500 whose payment mode implies another ledger adds 500 to this ledger's dr and
    // 500 to the other's cr.
    auto& own = sums_[posting.ledger];
    (posting.debit ? own.dr : own.cr) += posting.amount;
    if (posting.counterpart == kNoLedger) continue;
    auto& other = sums_[posting.counterpart];
    (posting.debit ? other.cr : other.dr) += posting.amount;
  }
}

Balance LedgerBalances::of(std::string_view ledger_id) const {
  Balance balance;
  const auto* ledger = chart_.ledger(ledger_id);
  if (ledger == nullptr) return balance;
  balance.nature = chart_.nature_of(*ledger);
  balance.opening = store::opening_balance(*ledger);
  // A chart ledger absent from the postings has no number, so its sums stay zero; its opening
  // balance still counts, whatever the year.
  if (const auto number = postings_.ledger_number(ledger_id); number != kNoLedger) {
    balance.dr = sums_[number].dr;
    balance.cr = sums_[number].cr;
  }
  return balance;
}

double opening_balance_equity(const Chart& chart) {
  double total = 0;
  for (const auto& entry : chart.ledgers()) {
    const auto* ledger = entry.if_object();
    if (ledger == nullptr) continue;
    const double opening = store::opening_balance(*ledger);
    if (opening == 0) continue;
    // Openings of 1000 on a debit nature and 400 on a credit nature leave 600.
    total += is_debit_natured(chart.nature_of(*ledger)) ? opening : -opening;
  }
  return total;
}

}  // namespace roomvale::accounting
