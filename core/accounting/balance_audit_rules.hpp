#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/accounting/daybook_change.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/accounting/posting_index.hpp"

// The balance sheet's self-check: the gap between assets and liabilities
// plus equity, the postings likely to have caused it, and the repair.
namespace roomvale::accounting {

// {totalAssets, totalLiabilities, difference, issues, explainedImbalance,
// unexplainedImbalance} over the postings of `year` (all when nullopt);
// issues {id, kind, severity, title, detail, netImbalance, affectedTxIds,
// proposedAction ("round" / "delete" / "manual"), actionLabel, autoFixable},
// largest imbalance first. Figures in rupees, two decimals. `postings` is
// the index of the document's posting list.
boost::json::object balance_audit(const boost::json::object& document, const PostingIndex& postings,
                                  const std::optional<YearRange>& year);

// Removes the postings of the selected "delete" issues and rounds those of
// a selected "round" issue, then, with `suspense`, closes what gap remains
// over all years with one whole-rupee journal on cash. The selection is
// checked against the audit of the stored list: an unknown or manual issue,
// or nothing selected without suspense, is refused (invalid). Answers
// {applied, suspensePosted, residualGap, notice}.
DayBookChange apply_balance_audit(const boost::json::object& document,
                                  const std::optional<YearRange>& year,
                                  const std::vector<std::string>& issue_ids, bool suspense,
                                  std::int64_t now_ms);

}  // namespace roomvale::accounting
