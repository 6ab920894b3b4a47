#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// Financial years: which postings belong to one, which one is current, and
// the label the add dialog suggests.
namespace roomvale::accounting {

// The calendar bounds of a year, "yyyy-MM-dd", both days included.
struct YearRange {
  std::string start;
  std::string end;
};

// Membership compares the first ten characters of a posting's `date` (its
// UTC calendar day) with the bounds as text.
bool in_year(std::string_view posting_date, const YearRange& year);

// The bounds of the year with this id; nullopt for "" or an id no year has
// (callers then take every posting).
std::optional<YearRange> year_range(const boost::json::array& years, std::string_view year_id);

// The id of the year marked current, or "" when none is.
std::string current_year_id(const boost::json::array& years);

// "2026" when both dates fall in one calendar year, else "2026-27"; nullopt
// unless both are calendar dates "yyyy-MM-dd".
std::optional<std::string> suggested_year_label(std::string_view start_date,
                                                std::string_view end_date);

}  // namespace roomvale::accounting
