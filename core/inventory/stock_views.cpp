/*
 * Prepares the inventory overview and the list of stock logs as JSON answers. stock_overview
 * computes cards, categories and godown totals over the whole inventory, while its filter narrows
 * just the item list. Logs take two steps: worded_logs sorts and words every log, and
 * stock_log_list then cuts a date range out of that result without sorting or wording again. The
 * second step depends on the order the first one leaves, newest first and undated last, and on
 * `ms` and `rows` matching index by index.
 */
#include "core/inventory/stock_views.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/inventory/godown.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/json/answer_storage.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

namespace {

// The conditions add up, and an empty one does not narrow the list. The search text may occur
// anywhere in the name or category, while the category filter needs an exact match.
bool passes(const json::object& item, const OverviewFilter& filter) {
  const std::string category = store::text_or_empty(item, item_field::kCategory);
  if (!filter.search.empty()) {
    const std::string needle = store::lower_ascii(filter.search);
    if (store::lower_ascii(item_name(item)).find(needle) == std::string::npos &&
        store::lower_ascii(category).find(needle) == std::string::npos)
      return false;
  }
  if (!filter.category.empty() && category != filter.category) return false;
  if (!filter.item_type.empty() && store::item_type(item) != filter.item_type) return false;
  // is_low also holds for empty items, so they are excluded here and appear under "out" instead.
  // An unrecognised level lets the item through.
  if (filter.level == "low") return in_store(item) > 0 && is_low(item);
  if (filter.level == "out") return in_store(item) == 0;
  return true;
}

// Works on a copy of the record; a stored member with the same name as a computed one is
// overwritten in the view.
json::object item_view(const json::object& item) {
  json::object view = item;
  view["inStore"] = store::number_value(in_store(item));
  view["totalOwned"] = store::number_value(total_owned(item));
  view["value"] = store::number_value(item_value(item));
  view["low"] = is_low(item);
  view["level"] = stock_level(item);
  return view;
}

json::object godown_view(const json::object& godown, const json::array& items) {
  const std::string id = store::record_id(godown);
  double skus = 0, qty = 0, value = 0;
  for (const auto& entry : items) {
    const auto* item = entry.if_object();
    if (item == nullptr) continue;
    const double here = in_godown(*item, id);
    // Items with nothing here do not count as a SKU of this godown. With 4 units at 25 and 2 units
    // at 10, the result is 2 SKUs, a quantity of 6 and a value of 120.
    if (!(here > 0)) continue;
    ++skus;
    qty += here;
    value += here * last_price(*item);
  }
  return {{"id", id},
          {"name", store::text_or_empty(godown, godown_field::kName)},
          {"description", store::text_or_empty(godown, godown_field::kDescription)},
          {"skus", store::number_value(skus)},
          {"qty", store::number_value(qty)},
          {"value", store::number_value(value)}};
}

// "05 Mar, 14:30" in local time. Offsets from UTC, and the moments they
// change, fall on quarter hours, so one conversion serves a whole quarter
// hour of logs; the logs come newest first, so a quarter's logs come
// together and only the last quarter is kept.
class WhenText {
 public:
  // Valid until the next call.
  std::string_view operator()(std::int64_t ms) {
    constexpr std::int64_t kQuarter = 15 * 60 * 1000;
    std::int64_t start = ms / kQuarter * kQuarter;
    // Integer division rounds towards zero, so a moment before 1970 lands on the quarter after it.
    // For -1 the line above gives 0, and this step moves it back to -900000.
    if (start > ms) start -= kQuarter;
    if (!quarter_ || quarter_->first != start) quarter_.emplace(start, Clock::to_local(start));
    const LocalDateTime& local = quarter_->second;
    static constexpr std::string_view kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // Adds the 0 to 14 whole minutes since the quarter began, so no carry into the hour is needed.
    // For 14:38:20 the quarter starts at 14:30 and 500000 ms add 8, giving 38.
    const int minute = local.minute + static_cast<int>((ms - start) / 60000);
    // The clamp keeps the offset inside the table, as substr throws beyond its end. March gives
    // offset 6 and "Mar".
    const std::string_view month = kMonths.substr(3 * (std::clamp(local.month, 1, 12) - 1), 3);
    // `month` points into the longer table without a terminator of its own, so the "%.3s"
    // precision is what ends it after three letters.
    const int length = std::snprintf(text_, sizeof text_, "%02d %.3s, %02d:%02d", local.day,
                                     month.data(), local.hour, minute);
    return {text_, static_cast<std::size_t>(std::max(length, 0))};
  }

 private:
  std::optional<std::pair<std::int64_t, LocalDateTime>> quarter_;
  char text_[32] = {};
};

// An empty day means no limit on that side. Otherwise the limit is local time on that day,
// 00:00:00 for the start and 23:59:59 for the end.
std::optional<std::int64_t> bound(const std::string& day, bool first) {
  if (day.empty()) return std::nullopt;
  const LocalDateTime noon = typed_calendar_date(day);
  return Clock::from_local(
      {noon.year, noon.month, noon.day, first ? 0 : 23, first ? 0 : 59, first ? 0 : 59, 0});
}

// The text stored under `name`, "" when it is not a text; valid while the
// record lives.
std::string_view text_in(const json::object& record, std::string_view name) {
  const json::value* value = record.if_contains(name);
  return value && value->is_string() ? std::string_view(value->get_string()) : std::string_view();
}

std::string_view place_text(const json::array& godowns, std::string_view id) {
  if (id.empty()) return "—";
  const json::object* godown = find_godown(godowns, id);
  // An id that matches no godown is shown as it is, so the log still tells places apart. The
  // returned view may point into the godown record or into `id`, so both must outlive it.
  return godown ? text_in(*godown, godown_field::kName) : id;
}

// Sort entry that points into the document instead of copying the log; `ms` is empty when the date
// is missing, not a text or not parsed.
struct Dated {
  std::optional<std::int64_t> ms;
  const json::object* log;
};

// The stored log and the texts the Audit Trail shows. Built straight into
// the answer's storage: the list has one of these per movement ever made.
json::object log_view(const json::object& log, std::optional<std::int64_t> ms,
                      const std::unordered_map<std::string_view, const json::object*>& items,
                      const json::array& godowns, WhenText& when_text,
                      const json::storage_ptr& storage) {
  const json::value* item_id = log.if_contains(log_field::kItemId);
  const auto found =
      item_id && item_id->is_string() ? items.find(item_id->get_string()) : items.end();
  // Null when the item is not in the inventory; the row then shows "—" for the name and no unit,
  // but is still listed.
  const json::object* item = found == items.end() ? nullptr : found->second;
  std::string_view kind = text_in(log, log_field::kLogType);
  // The same fallback as movement_of, done on views to avoid a string per row. The two must be
  // changed together.
  if (kind.empty()) kind = is_received(log) ? movement_kind::kPurchase : movement_kind::kConsume;
  const std::string_view unit = item ? text_in(*item, item_field::kUnit) : std::string_view();

  // Room for the stored members and the seven texts added below, so the object need not grow while
  // it is filled.
  json::object view(log.size() + 7, storage);
  for (const auto& member : log) view.emplace(member.key(), member.value());
  // Replaces a stored member of the same name. The text is copied at once into the view's own
  // storage, which is what makes it fine to pass temporaries and the short-lived result of
  // `when_text`.
  const auto put = [&view](std::string_view name, std::string_view text) {
    view.insert_or_assign(name, json::string(text, view.storage()));
  };
  put("when", ms ? when_text(*ms) : "N/A");
  put("itemName", item ? text_in(*item, item_field::kName) : "—");
  put("itemCategory", item ? text_in(*item, item_field::kCategory) : "");
  if (kind == movement_kind::kIssue) {
    put("movement", std::string(kind) + " → " + std::string(text_in(log, log_field::kIssuedTo)));
  } else {
    put("movement", kind);
  }
  // The sign comes from the direction, so issues and transfers, logged as taken, show a minus: a
  // transfer of 5 pcs reads "−5 pcs".
  std::string qty = (is_received(log) ? "+" : "\u2212") + number_text(log_quantity(log));
  if (!unit.empty()) qty.append(" ").append(unit);
  put("qtyText", qty);
  const std::string_view place = place_text(godowns, text_in(log, log_field::kGodownId));
  if (kind == movement_kind::kTransfer) {
    put("godownText", std::string(place) + " → " +
                          std::string(place_text(godowns, text_in(log, log_field::kToGodownId))));
  } else {
    put("godownText", place);
  }
  const std::string_view memo = text_in(log, log_field::kDescription);
  put("memo", memo.empty() ? "—" : memo);
  return view;
}

}  // namespace

json::object stock_overview(const json::array& items, const json::array& godowns,
                            const OverviewFilter& filter) {
  double value = 0, healthy = 0, low = 0, units_in_use = 0, non_consumables = 0;
  json::array categories;
  std::vector<const json::object*> shown;
  for (const auto& entry : items) {
    const auto* item = entry.if_object();
    if (item == nullptr) continue;
    // Totals are gathered before the filter is applied, so the cards do not change with the
    // search. Each item counts as either low or healthy, with empty ones under low, which is why
    // the two add up to the SKU count.
    value += item_value(*item);
    (is_low(*item) ? low : healthy) += 1;
    units_in_use += in_use(*item);
    if (store::item_type(*item) == store::kNonConsumable) ++non_consumables;
    // Held as a JSON value so that it can be compared with the array's members; categories stay
    // distinct and in order of first appearance.
    const json::value category(store::text_or_empty(*item, item_field::kCategory));
    if (!category.get_string().empty() &&
        std::find(categories.begin(), categories.end(), category) == categories.end())
      categories.push_back(category);
    if (passes(*item, filter)) shown.push_back(item);
  }
  // Ids are compared as text in descending order, so "9" comes before "10". `shown` holds pointers
  // into `items`, so sorting moves no records.
  std::stable_sort(shown.begin(), shown.end(), [](const json::object* a, const json::object* b) {
    return store::record_id(*a) > store::record_id(*b);
  });
  json::array item_views;
  for (const json::object* item : shown) item_views.push_back(item_view(*item));
  json::array godown_views;
  for (const auto& entry : godowns)
    if (const auto* godown = entry.if_object()) godown_views.push_back(godown_view(*godown, items));

  json::object cards{{"totalValuation", store::number_value(value)},
                     {"skus", store::number_value(healthy + low)},
                     {"healthy", store::number_value(healthy)},
                     {"lowOrOut", store::number_value(low)},
                     {"godowns", godown_views.size()},
                     {"inUse", store::number_value(units_in_use)},
                     {"nonConsumableSkus", store::number_value(non_consumables)}};
  return {{"cards", std::move(cards)},
          {"categories", std::move(categories)},
          {"items", std::move(item_views)},
          {"godowns", std::move(godown_views)}};
}

WordedLogs worded_logs(const json::object& document) {
  // Keys and pointers refer into the document, which must stay unchanged during this call. The
  // finished rows are copies and no longer depend on it.
  std::unordered_map<std::string_view, const json::object*> by_id;
  for (const auto& entry : store::record_list(document, store::key::kInventory)) {
    const auto* item = entry.if_object();
    const json::value* id = item ? item->if_contains("id") : nullptr;
    // emplace keeps the first entry, so with duplicate ids the earlier item names the logs.
    if (id && id->is_string()) by_id.emplace(id->get_string(), item);
  }

  std::size_t total = 0;
  std::vector<Dated> dated;
  for (const auto& entry : store::record_list(document, store::key::kInventoryLogs)) {
    const auto* log = entry.if_object();
    if (log == nullptr) continue;
    ++total;
    const json::value* date = store::find_field(*log, log_field::kDate);
    dated.push_back(
        {date && date->is_string() ? store::parse_iso_instant(date->get_string()) : std::nullopt,
         log});
  }
  // Newest first; undated logs last, in stored order.
  std::stable_sort(dated.begin(), dated.end(), [](const Dated& a, const Dated& b) {
    if (!a.ms || !b.ms) return a.ms.has_value() && !b.ms.has_value();
    return *a.ms > *b.ms;
  });
  // Kept in one arena: thousands of small texts and objects that live
  // exactly as long as the list. (Moved, never assigned, into the result:
  // assignment would copy the rows out of their arena.)
  const auto& godowns = store::record_list(document, store::key::kGodowns);
  WhenText when_text;
  json::array rows(roomvale::json::answer_storage());
  std::vector<std::optional<std::int64_t>> moments;
  rows.reserve(dated.size());
  moments.reserve(dated.size());
  for (const Dated& d : dated) {
    // The row is built in the array's own storage, so adding it is a move; with different storage
    // Boost.JSON would copy it.
    rows.push_back(log_view(*d.log, d.ms, by_id, godowns, when_text, rows.storage()));
    moments.push_back(d.ms);
  }
  return WordedLogs{total, std::move(moments), std::move(rows)};
}

json::object stock_log_list(const WordedLogs& worded, const std::string& from,
                            const std::string& to) {
  const auto start = bound(from, true), end = bound(to, false);
  // The rows are newest first with the undated at the end, so the chosen
  // ones are one run of them.
  std::size_t first = 0, last = worded.rows.size();
  if (start || end) {
    const auto& ms = worded.ms;
    // Finds the end of the run of dated rows at or after the start. Undated rows fail the test, so
    // they drop out as soon as either limit is given, and appear when there is none.
    last = static_cast<std::size_t>(std::partition_point(ms.begin(), ms.end(),
                                                         [&](const auto& at) {
                                                           return at.has_value() &&
                                                                  (!start || *at >= *start);
                                                         }) -
                                    ms.begin());
    // Searches just the rows kept above, which all have a date, and skips those later than the
    // end. For moments 50, 40, 30, 20 with limits 30 to 40, `last` is 3 and `first` is 1, leaving
    // 40 and 30. If the start is after the end, both positions meet and the list is empty.
    first = static_cast<std::size_t>(
        std::partition_point(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(last),
                             [&](const auto& at) { return end && *at > *end; }) -
        ms.begin());
  }
  const json::storage_ptr memory = roomvale::json::answer_storage();
  json::array entries(memory);
  entries.reserve(last > first ? last - first : 0);
  // Copies the rows, because `worded` is constant and can serve further date ranges.
  for (std::size_t i = first; i < last; ++i) entries.push_back(worded.rows[i]);
  json::object answer(memory);
  // Counts all logs, not just those in the chosen range.
  answer.emplace("total", worded.total);
  answer.emplace("entries", std::move(entries));
  return answer;
}

}  // namespace roomvale::inventory
