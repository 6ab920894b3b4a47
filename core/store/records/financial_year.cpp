/*
 * Turns a timestamp into a local date, picks the start year, and derives the id, label and both
 * boundary dates from it.
 */
#include "core/store/records/financial_year.hpp"

#include <string>

#include "core/common/clock.hpp"

namespace roomvale::store {

boost::json::object default_financial_year(std::int64_t now_ms) {
  using namespace financial_year_field;
  const auto today = Clock::to_local(now_ms);
  const int start = today.month >= 4 ? today.year : today.year - 1;
  const int end = start + 1;
  // Adding 100 keeps a leading zero: for 2009 it gives "109", cut to "09".
  const std::string end_two_digits = std::to_string(end % 100 + 100).substr(1);
  return {{kId, "fy_" + std::to_string(start)},
          {kLabel, std::to_string(start) + "-" + end_two_digits},
          {kStartDate, std::to_string(start) + "-04-01"},
          {kEndDate, std::to_string(end) + "-03-31"},
          {kIsCurrent, true}};
}

}  // namespace roomvale::store
