/*
 * Reads financial years from their JSON records and tests posting dates against them. year_range
 * supplies the bounds that in_year compares. Dates stay zero-padded text, so string order is
 * calendar order.
 */
#include "core/accounting/financial_years.hpp"

#include "core/common/date_text.hpp"
#include "core/store/records/financial_year.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::accounting {

namespace field = store::financial_year_field;

bool in_year(std::string_view posting_date, const YearRange& year) {
  // Without the cut, "2026-03-31T20:00:00Z" would sort after an end bound of "2026-03-31" and fall
  // out of its last day. An empty date sorts before any real start.
  const std::string_view day = posting_date.substr(0, 10);
  return day >= year.start && day <= year.end;
}

std::optional<YearRange> year_range(const boost::json::array& years, std::string_view year_id) {
  if (year_id.empty()) return std::nullopt;
  for (const auto& entry : years) {
    const auto* year = entry.if_object();
    if (year == nullptr || store::record_id(*year) != year_id) continue;
    return YearRange{store::text_or_empty(*year, field::kStartDate),
                     store::text_or_empty(*year, field::kEndDate)};
  }
  return std::nullopt;
}

std::string current_year_id(const boost::json::array& years) {
  for (const auto& entry : years) {
    const auto* year = entry.if_object();
    if (year != nullptr && store::is_truthy(store::find_field(*year, field::kIsCurrent))) {
      return store::record_id(*year);
    }
  }
  return {};
}

std::optional<std::string> suggested_year_label(std::string_view start_date,
                                                std::string_view end_date) {
  const auto start = read_calendar_date(start_date);
  const auto end = read_calendar_date(end_date);
  if (!start || !end) return std::nullopt;
  // The slices rely on the date checks above, as substr throws on text that is too short.
  // "2026-04-01" to "2027-03-31" gives "2026-27".
  const std::string start_year(start_date.substr(0, 4));
  if (start->year == end->year) return start_year;
  return start_year + "-" + std::string(end_date.substr(2, 2));
}

}  // namespace roomvale::accounting
