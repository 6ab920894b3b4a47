#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>

// The History view of the Reception screen: finished stays filtered by the
// check-out date and a search, and the "Booking History Report" rows.
namespace roomvale::frontoffice {

struct HistoryQuery {
  std::string range = "all";  // all, today, week, month, year, custom
  std::optional<std::string> from, to;  // yyyy-MM-dd, custom only
  std::string search;
  std::string sort_column;  // "" = newest check-out first
  std::string sort_direction = "asc";
};

// {count, checkedOutTotal, rows}. Unknown range, column or direction and
// unreadable custom dates are refused (invalid).
boost::json::object history_list(const boost::json::object& document, const HistoryQuery& query,
                                 std::int64_t now_ms);

// {baseName, title, rows}; "No data in selected range" (invalid) when the
// filtered list is empty. The header sort never applies to the report.
boost::json::object history_report(const boost::json::object& document,
                                   const HistoryQuery& query, std::int64_t now_ms);

}  // namespace roomvale::frontoffice
