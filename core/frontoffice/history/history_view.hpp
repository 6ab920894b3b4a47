#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>

#include "core/frontoffice/history/history_indexes.hpp"

// The History view of the Reception screen: finished stays filtered by the
// check-out date and a search, and the "Booking History Report" rows.
namespace roomvale::frontoffice {

struct HistoryQuery {
  std::string range = "all";            // all, today, week, month, year, custom
  std::optional<std::string> from, to;  // yyyy-MM-dd, custom only
  std::string search;
  std::string sort_column;  // "" = newest check-out first
  std::string sort_direction = "asc";
};

// {count, checkedOutTotal, rows}. Unknown range, column or direction and
// unreadable custom dates are refused (invalid). `stays` (the document's,
// kept by the caller) saves building them.
boost::json::object history_list(const boost::json::object& document, const HistoryQuery& query,
                                 std::int64_t now_ms, const HistoryStays* stays = nullptr);

// {baseName, title, rows}; "No data in selected range" (invalid) when the
// filtered list is empty. The header sort never applies to the report.
boost::json::object history_report(const boost::json::object& document, const HistoryQuery& query,
                                   std::int64_t now_ms, const HistoryStays* stays = nullptr);

}  // namespace roomvale::frontoffice
