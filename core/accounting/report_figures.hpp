#pragma once
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/accounting/chart.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/accounting/ledger_balance.hpp"

// The trial balance, the statement of profit and loss and the balance sheet,
// worked out from one pass of ledger balances over the year's postings.
// Figures are rounded to the paisa only when answered, never while summed.
namespace roomvale::accounting {

// What the reports are computed from; the lists must outlive it.
struct ReportBooks {
  const Chart& chart;
  const LedgerBalances& balances;
};

// {rows: [{ledgerId, name, dr, cr}], totals: {dr, cr}}: ledgers in list
// order with a balance, then "Opening Balance Equity" (ledgerId null).
boost::json::object trial_balance(const ReportBooks& books);

// {revenue, expenditure, result, label, incomeGroups, expenseGroups}: every
// income and expense group in list order with its signed figure and its
// ledgers whose balance is not 0 (absolute amounts).
boost::json::object profit_and_loss(const ReportBooks& books);

// How many possible causes the balance sheet audit finds for a gap in the
// year's books.
std::size_t audit_cause_count(const boost::json::object& document, const PostingIndex& postings,
                              const std::optional<YearRange>& year);

// The warning shown when the two totals differ by more than a rupee, or
// nullopt: "Difference of ₹700.00 detected. Audit found 1 possible cause."
std::optional<std::string> out_of_sync_warning(double total_assets, double total_liabilities,
                                               std::size_t causes);

// {liabilityGroups, profitLoss, openingBalanceEquity, totalLiabilities,
// assetGroups, totalAssets, outOfSync, warning}. Ledgers whose group is gone
// count as assets and are gathered under a group named "—" (groupId null),
// so that the sheet shows every ledger the totals hold. `causes` is asked
// only when the sheet is out of sync.
boost::json::object balance_sheet(const ReportBooks& books,
                                  const std::function<std::size_t()>& causes);

// A figure as answered: rounded to the paisa, whole values as integers.
boost::json::value figure(double amount);

}  // namespace roomvale::accounting
