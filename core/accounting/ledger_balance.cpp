#include "core/accounting/ledger_balance.hpp"

#include <cmath>
#include <vector>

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

double Balance::net() const {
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

LedgerBalances::LedgerBalances(const Chart& chart, const boost::json::array& transactions,
                               const std::optional<YearRange>& year)
    : chart_(chart) {
  for (const auto& entry : transactions) {
    const auto* posting = entry.if_object();
    if (posting == nullptr) continue;
    if (year && !in_year(date_of(*posting), *year)) continue;
    const double amount = amount_of(*posting);
    const bool debit = store::read_is_debit(*posting);
    const std::string_view ledger_id = store::read_ledger_id(*posting);

    auto own = sums_.find(ledger_id);
    if (own == sums_.end()) own = sums_.emplace(std::string(ledger_id), Sums{}).first;
    (debit ? own->second.dr : own->second.cr) += amount;

    // The implied other side; a posting made on the counterpart itself
    // counts once.
    const auto counterpart = store::counterpart_ledger(store::read_payment_mode(*posting));
    if (!counterpart || *counterpart == ledger_id) continue;
    auto other = sums_.find(*counterpart);
    if (other == sums_.end()) other = sums_.emplace(std::string(*counterpart), Sums{}).first;
    (debit ? other->second.cr : other->second.dr) += amount;
  }
}

LedgerBalances::LedgerBalances(const Chart& chart, const PostingIndex& postings,
                               const std::optional<YearRange>& year)
    : chart_(chart) {
  // Summed in list order, as the pass over the records does, so both give
  // the same figures to the last bit.
  std::vector<Sums> sums(postings.ledger_count());
  std::vector<bool> met(postings.ledger_count(), false);
  for (const PostingFacts& posting : postings.postings()) {
    if (!posting.in(year)) continue;
    Sums& own = sums[posting.ledger];
    (posting.debit ? own.dr : own.cr) += posting.amount;
    met[posting.ledger] = true;
    if (posting.counterpart == kNoLedger) continue;
    Sums& other = sums[posting.counterpart];
    (posting.debit ? other.cr : other.dr) += posting.amount;
    met[posting.counterpart] = true;
  }
  for (std::size_t i = 0; i < sums.size(); ++i) {
    if (met[i]) sums_.emplace(postings.ledger_id(static_cast<std::int32_t>(i)), sums[i]);
  }
}

Balance LedgerBalances::of(std::string_view ledger_id) const {
  Balance balance;
  const auto* ledger = chart_.ledger(ledger_id);
  if (ledger == nullptr) return balance;
  balance.nature = chart_.nature_of(*ledger);
  balance.opening = store::opening_balance(*ledger);
  if (const auto found = sums_.find(ledger_id); found != sums_.end()) {
    balance.dr = found->second.dr;
    balance.cr = found->second.cr;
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
    total += is_debit_natured(chart.nature_of(*ledger)) ? opening : -opening;
  }
  return total;
}

}  // namespace roomvale::accounting
