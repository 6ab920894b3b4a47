#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string_view>

#include "core/accounting/chart.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/accounting/posting_index.hpp"

// The statement of one ledger: its own postings and, for the cash, bank and
// sundry-debtors ledgers, the postings that reach it through their payment
// mode, oldest first, each with the balance so far.
namespace roomvale::accounting {

// {ledger: {id, name, groupName, nature}, opening: {dr, cr}, rows: [{id,
// date, voucherType, voucherNo, particulars, narration, dr, cr, balance}],
// totals: {dr, cr}, closing: {amount, side}, shown, all}. The running
// balance runs over every row, so a row kept by `search` shows the same
// balance as without it; the totals are those of the rows kept. Throws
// CommandError (invalid) for a ledger id no ledger has.
// `postings` is the index of `transactions`.
boost::json::object ledger_statement(const Chart& chart, const boost::json::array& transactions,
                                     const PostingIndex& postings,
                                     const std::optional<YearRange>& year,
                                     std::string_view ledger_id, std::string_view search);

}  // namespace roomvale::accounting
