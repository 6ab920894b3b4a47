#pragma once
#include <boost/json/object.hpp>
#include <string>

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

// {rows, totals: {dr, cr}, totalsLabel, years (newest first, from now back to
// the oldest posting's year)}. Throws CommandError (invalid) for a
// filter that names no period (month outside 0–12, a range day that is not
// a calendar date, an unknown sort).
boost::json::object day_book(const boost::json::object& document, const DayBookFilter& filter);

}  // namespace roomvale::accounting
