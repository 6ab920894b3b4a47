/*
 * Answers History requests from an index of finished stays, building one on the spot when the
 * caller passes none. A request is narrowed by check-out range and search into pointers to the
 * index's stays, which the list may then re-sort by a column. The list copies the prepared rows,
 * while the report words its rows from the document and names the export after the range. Ranges
 * are local calendar days around `now_ms`.
 */
#include "core/frontoffice/history/history_view.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/json/answer_storage.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

struct Bounds {
  std::int64_t from, to;  // both included
};

std::int64_t day_start(LocalDateTime day) {
  day.hour = day.minute = day.second = day.millisecond = 0;
  return Clock::from_local(day);
}

// The last millisecond of the day, since both ends of `Bounds` are included.
std::int64_t day_end(LocalDateTime day) {
  day.hour = 23;
  day.minute = day.second = 59;
  day.millisecond = 999;
  return Clock::from_local(day);
}

// The local day `days` after `day` (negative: before), by calendar fields so
// that daylight-saving days are whole days.
LocalDateTime shifted(LocalDateTime day, int days) {
  // Noon leaves room for a clock change. Adding 24 hours at midnight of a 25-hour day would land
  // at 23:00 on the same day, but from noon it lands at 11:00 on the next.
  day.hour = 12;
  day.minute = day.second = day.millisecond = 0;
  return Clock::to_local(Clock::from_local(day) + static_cast<std::int64_t>(days) * 86'400'000);
}

int weekday_from_monday(const LocalDateTime& day) {
  // Zeller-free: 1970-01-05 was a Monday.
  LocalDateTime noon = day;
  noon.hour = 12;
  noon.minute = noon.second = noon.millisecond = 0;
  // Day 0 is Thursday 1970-01-01, so taking off 4 makes Monday the 5th zero. Thursday the 8th is
  // day 7 and gives 3. Noon keeps the UTC day equal to the local one for offsets under twelve
  // hours.
  const std::int64_t days = (Clock::from_local(noon) / 86'400'000) - 4;
  // The second remainder keeps days before that Monday in 0 to 6: Sunday the 4th gives -1, then 6.
  return static_cast<int>(((days % 7) + 7) % 7);
}

LocalDateTime typed_day(const std::optional<std::string>& text, LocalDateTime fallback) {
  if (!text || text->empty()) return fallback;
  const auto day = read_calendar_date(*text);
  if (!day) refuse("Invalid date: " + *text);
  return *day;
}

// No bounds means no date test at all, so "all" also keeps stays without a readable check-out;
// every other range drops them.
std::optional<Bounds> range_bounds(const HistoryQuery& query, std::int64_t now_ms) {
  const auto today = Clock::to_local(now_ms);
  if (query.range == "all") return std::nullopt;
  if (query.range == "today") return Bounds{day_start(today), day_end(today)};
  if (query.range == "week") {
    // On a Wednesday the weekday is 2, so the week starts two days back and ends on the Sunday six
    // days after that Monday.
    const auto monday = shifted(today, -weekday_from_monday(today));
    return Bounds{day_start(monday), day_end(shifted(monday, 6))};
  }
  if (query.range == "month") {
    LocalDateTime first = today;
    first.day = 1;
    LocalDateTime next = first;
    // December becomes month 13 and rolls over to January of the next year. Ending one millisecond
    // before the next month starts avoids needing month lengths.
    if (++next.month > 12) {
      next.month = 1;
      ++next.year;
    }
    return Bounds{day_start(first), day_start(next) - 1};
  }
  if (query.range == "year") {
    LocalDateTime first = today;
    first.month = first.day = 1;
    LocalDateTime next = first;
    ++next.year;
    return Bounds{day_start(first), day_start(next) - 1};
  }
  if (query.range == "custom") {
    // A missing start means 30 days ago and a missing end means today. A start after the end is
    // not refused; it just matches nothing.
    return Bounds{day_start(typed_day(query.from, shifted(today, -30))),
                  day_end(typed_day(query.to, today))};
  }
  refuse("Unknown range: " + query.range);
}

// The phone is compared with the search as typed, the folded texts with its lower-case form.
bool matches(const HistoryStay& stay, const std::string& search, const std::string& needle) {
  if (search.empty()) return true;
  return stay.name_folded.find(needle) != std::string::npos ||
         stay.phone.find(search) != std::string::npos ||
         stay.id_folded.find(needle) != std::string::npos ||
         stay.rooms_folded.find(needle) != std::string::npos;
}

// The stays in range that match the search, newest check-out first.
std::vector<const HistoryStay*> filtered_stays(const HistoryStays& index, const HistoryQuery& query,
                                               std::int64_t now_ms) {
  // Comes before the loop, so a bad range is refused even when there are no stays. The pointers
  // returned point into `index`, which must outlive them.
  const auto bounds = range_bounds(query, now_ms);
  const std::string needle = lower_ascii(query.search);
  std::vector<const HistoryStay*> stays;
  for (const auto& stay : index.stays) {
    if (bounds &&
        (!stay.check_out || *stay.check_out < bounds->from || *stay.check_out > bounds->to))
      continue;
    if (matches(stay, query.search, needle)) stays.push_back(&stay);
  }
  return stays;
}

// A sort key: absent for empty values, which go last in both directions.
struct SortKey {
  bool present = false;
  bool numeric = false;
  double number = 0;
  std::string text;
};

SortKey text_key(const std::string& text) {
  SortKey key;
  if (text.empty()) return key;
  key.present = true;
  // Lets receipt "9" sort before "10", which plain text order would reverse.
  if (const auto number = read_number_text(text)) {
    key.numeric = true;
    key.number = *number;
  }
  key.text = lower_ascii(text);
  return key;
}

SortKey instant_key(const std::optional<std::int64_t>& ms) {
  SortKey key;
  if (!ms) return key;
  key.present = key.numeric = true;
  key.number = static_cast<double>(*ms);
  return key;
}

// Any other column name falls through to rooms, so `sort_stays` has to check the name first.
SortKey sort_key(const HistoryStay& stay, const std::string& column) {
  if (column == "receipt") return text_key(stay.id);
  if (column == "guest") return text_key(stay.guest_name);
  if (column == "checkIn") return instant_key(stay.check_in);
  if (column == "checkOut") return instant_key(stay.check_out);
  std::string rooms;  // the numbers joined with ","
  for (char c : stay.rooms)
    if (c != ' ') rooms += c;
  return text_key(rooms);
}

// -1, 0, 1 between two present keys.
int compare(const SortKey& a, const SortKey& b) {
  if (a.numeric && b.numeric) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
  return a.text < b.text ? -1 : (a.text > b.text ? 1 : 0);
}

void sort_stays(std::vector<const HistoryStay*>& stays, const HistoryQuery& query) {
  if (query.sort_column.empty()) return;
  static const std::vector<std::string> kColumns{"receipt", "guest", "checkIn", "checkOut",
                                                 "rooms"};
  if (std::find(kColumns.begin(), kColumns.end(), query.sort_column) == kColumns.end())
    refuse("Unknown sort column: " + query.sort_column);
  if (query.sort_direction != "asc" && query.sort_direction != "desc")
    refuse("Unknown sort direction: " + query.sort_direction);
  const bool descending = query.sort_direction == "desc";
  // Each key is made once per stay rather than at every comparison.
  std::vector<std::pair<SortKey, const HistoryStay*>> keyed;
  keyed.reserve(stays.size());
  for (const auto* stay : stays) keyed.emplace_back(sort_key(*stay, query.sort_column), stay);
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    // Decided before the direction is looked at, which keeps empty values last in "desc" too.
    // Equal keys keep the newest-first order they arrived in.
    if (a.first.present != b.first.present) return a.first.present;
    if (!a.first.present) return false;
    const int order = compare(a.first, b.first);
    return descending ? order > 0 : order < 0;
  });
  for (std::size_t i = 0; i < stays.size(); ++i) stays[i] = keyed[i].second;
}

}  // namespace

// A given `index` must have been built from this same document. `built` owns the fallback index
// and has to live until the rows are copied.
json::object history_list(const json::object& document, const HistoryQuery& query,
                          std::int64_t now_ms, const HistoryStays* index) {
  std::optional<HistoryStays> built;
  if (index == nullptr) index = &built.emplace(history_stays(document));
  auto stays = filtered_stays(*index, query, now_ms);
  sort_stays(stays, query);
  // Rows and answer share one storage, so moving the rows into the answer hands over their memory;
  // with different storages Boost.JSON would copy them.
  const auto memory = roomvale::json::answer_storage();
  json::array rows(memory);
  rows.reserve(stays.size());
  for (const auto* stay : stays) rows.push_back(stay->row);
  json::object out(memory);
  out["count"] = rows.size();
  // Counts all finished stays, whatever the range and search leave over.
  out["checkedOutTotal"] = index->stays.size();
  out["rows"] = std::move(rows);
  return out;
}

json::object history_report(const json::object& document, const HistoryQuery& query,
                            std::int64_t now_ms, const HistoryStays* index) {
  std::optional<HistoryStays> built;
  if (index == nullptr) index = &built.emplace(history_stays(document));
  const auto stays = filtered_stays(*index, query, now_ms);
  if (stays.empty()) refuse("No data in selected range");
  const CatalogueIndex catalogue(document);
  json::array rows;
  rows.reserve(stays.size());
  for (const auto* stay : stays) rows.push_back(history_report_row(document, catalogue, *stay));
  std::string range = query.range;
  // Repeats the defaults of `range_bounds` so that the name states the days really used, as in
  // "2024-03-01_to_2024-03-31". Change both together.
  if (range == "custom") {
    const auto today = Clock::to_local(now_ms);
    const auto given = [&](const std::optional<std::string>& text, LocalDateTime fallback) {
      const auto day = typed_day(text, fallback);
      char out[16];
      std::snprintf(out, sizeof out, "%04d-%02d-%02d", day.year, day.month, day.day);
      return std::string(out);
    };
    range = given(query.from, shifted(today, -30)) + "_to_" + given(query.to, today);
  }
  return {{"baseName", "Booking_History_" + range},
          {"title", "Booking History Report"},
          {"rows", std::move(rows)}};
}

}  // namespace roomvale::frontoffice
