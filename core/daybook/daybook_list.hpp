#pragma once
#include <boost/json/object.hpp>
#include <string>

#include "core/accounting/posting_index.hpp"

// The day book: the postings of a period as the "Journal Entry" view lists
// them, with their totals.
namespace roomvale::accounting {

struct DayBookFilter {
  std::string year_id;  // a financial year's id; "" or a vanished id: by year/month/range
  int year = 0;         // calendar year, local time
  int month = 0;        // 1–12; 0 = the whole year
  std::string from;     // "yyyy-MM-dd"; with `to` a custom range, local days included
  std::string to;
  std::string search;          // category, narration or the ledger's current name
  std::string sort_column;     // "", "date" or "amount"
  std::string sort_direction;  // "asc" or "desc"
};

// {rows, totals: {dr, cr}, totalsLabel} over the document's postings, of
// which `postings` is the index. Throws CommandError (invalid) for a filter
// that names no period (month outside 0–12, a range day that is not a
// calendar date, an unknown sort). The years a filter may name come from
// `finance_years_offered`.
boost::json::object day_book(const boost::json::object& document, const PostingIndex& postings,
                             const DayBookFilter& filter);

// One posting as a day book row, for screens that list postings another way
// (a ledger statement) and open their details, edit or delete them. Throws
// CommandError (invalid) when no posting has this id.
boost::json::object day_book_row(const boost::json::object& document, std::string_view id);

}  // namespace roomvale::accounting
