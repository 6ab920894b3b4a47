#include "core/store/audit_query.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>
#include <vector>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;

struct Bounds {
  std::optional<std::int64_t> first;  // nullopt: open
  std::optional<std::int64_t> last;
};

std::int64_t start_of_local_day(int year, int month, int day) {
  return Clock::from_local({year, month, day, 0, 0, 0, 0});
}

// 23:59:59 and `millisecond` of the day.
std::int64_t end_of_local_day(int year, int month, int day, int millisecond) {
  return Clock::from_local({year, month, day, 23, 59, 59, millisecond});
}

// From the local midnight `days_back` days before the day of `now_ms` to the
// last millisecond of that day itself (from_local carries day numbers below
// 1 into the months before).
Bounds days_up_to_today(std::int64_t now_ms, int days_back) {
  const LocalDateTime today = Clock::to_local(now_ms);
  return {start_of_local_day(today.year, today.month, today.day - days_back),
          end_of_local_day(today.year, today.month, today.day, 999)};
}

// From 00:00:00 of the first day to 23:59:59 (.000) of the last.
std::optional<std::int64_t> custom_end(const std::string& text, bool first) {
  if (text.empty()) return std::nullopt;
  const LocalDateTime date = typed_calendar_date(text);
  return first ? start_of_local_day(date.year, date.month, date.day)
               : end_of_local_day(date.year, date.month, date.day, 0);
}

// nullopt for "All time".
std::optional<Bounds> period_bounds(const AuditQuery& query, std::int64_t now_ms) {
  switch (query.period) {
    case AuditPeriod::All:
      return std::nullopt;
    case AuditPeriod::Today:
      return days_up_to_today(now_ms, 0);
    case AuditPeriod::Last7Days:
      return days_up_to_today(now_ms, 6);
    case AuditPeriod::Last30Days:
      return days_up_to_today(now_ms, 29);
    case AuditPeriod::Custom:
      break;
  }
  return Bounds{custom_end(query.from, true), custom_end(query.to, false)};
}

std::optional<std::int64_t> timestamp_of(const json::object& entry) {
  const json::value* stamp = find_field(entry, "timestamp");
  if (stamp == nullptr || !stamp->is_string()) return std::nullopt;
  return parse_iso_instant(stamp->get_string());
}

bool in_period(const json::object& entry, const Bounds& bounds) {
  const auto when = timestamp_of(entry);
  if (!when) return false;
  return (!bounds.first || *when >= *bounds.first) && (!bounds.last || *when <= *bounds.last);
}

// Recorded after the moment the view asked about; an entry without a
// readable timestamp never is.
bool recorded_after(const json::object& entry, std::optional<double> as_of) {
  const auto when = timestamp_of(entry);
  return as_of && when && static_cast<double>(*when) > *as_of;
}

// ---- shown values ----------------------------------------------------------
// An older or restored document may hold any JSON where a text or a number
// belongs. The view, the search and the order all read a field through
// these, so what is found and sorted is what is shown.

// A text as stored, any other value as its JSON text; absent and null give
// the empty text.
std::string shown_text(const json::value* value) {
  if (value == nullptr || value->is_null()) return {};
  if (const json::string* text = value->if_string()) return std::string(*text);
  return roomvale::json::to_text(*value);
}

std::string shown_text(const json::object& record, std::string_view key) {
  return shown_text(find_field(record, key));
}

// The entity id is left out when it has no value.
std::optional<std::string> shown_entity_id(const json::object& entry) {
  const json::value* id = find_field(entry, "entityId");
  if (id == nullptr || id->is_null()) return std::nullopt;
  return shown_text(id);
}

// Only a finite number is an amount.
std::optional<double> shown_amount(const json::object& entry) {
  const json::value* amount = find_field(entry, "amount");
  const auto number = amount != nullptr ? number_of(*amount) : std::nullopt;
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

// The performer's texts; empty texts when nobody is named.
std::string performer_text(const json::object& entry, std::string_view field) {
  const json::object* performer = object_field(entry, "performedBy");
  return performer != nullptr ? shown_text(*performer, field) : std::string();
}

// ---- filters ---------------------------------------------------------------

bool matches_search(const json::object& entry, const std::string& needle) {
  if (needle.empty()) return true;
  const auto holds = [&needle](const std::string& text) {
    return lower_ascii(text).find(needle) != std::string::npos;
  };
  return holds(shown_text(entry, "summary")) || holds(shown_entity_id(entry).value_or("")) ||
         holds(shown_text(entry, "category")) || holds(shown_text(entry, "action")) ||
         holds(performer_text(entry, "displayName")) || holds(performer_text(entry, "username"));
}

bool passes_filters(const json::object& entry, const AuditQuery& query, const std::string& needle,
                    const std::optional<Bounds>& bounds) {
  if (!query.category.empty() && shown_text(entry, "category") != query.category) return false;
  if (!query.action.empty() && shown_text(entry, "action") != query.action) return false;
  if (bounds && !in_period(entry, *bounds)) return false;
  return matches_search(entry, needle);
}

// ---- order ---------------------------------------------------------------

// An empty value (absent, or the empty text), a number, or a text in lower
// case.
using SortKey = std::variant<std::monostate, double, std::string>;

SortKey text_key(const std::string& text) {
  return text.empty() ? SortKey() : SortKey(lower_ascii(text));
}

SortKey sort_key(const json::object& entry, AuditSortColumn column) {
  switch (column) {
    case AuditSortColumn::None:
      break;
    case AuditSortColumn::When: {
      const auto when = timestamp_of(entry);
      return when ? SortKey(static_cast<double>(*when)) : SortKey();
    }
    case AuditSortColumn::Category:
      return text_key(shown_text(entry, "category"));
    case AuditSortColumn::Action:
      return text_key(shown_text(entry, "action"));
    case AuditSortColumn::Summary:
      return text_key(shown_text(entry, "summary"));
    case AuditSortColumn::PerformedBy:
      return text_key(performer_text(entry, "displayName"));
    case AuditSortColumn::Amount: {
      const auto amount = shown_amount(entry);
      return amount ? SortKey(*amount) : SortKey();
    }
  }
  return {};
}

// Every number before every text, then numbers as numbers and texts by
// their bytes: a strict weak order, as the sort needs.
bool key_less(const SortKey& a, const SortKey& b) {
  const auto* x = std::get_if<double>(&a);
  const auto* y = std::get_if<double>(&b);
  if (x != nullptr && y != nullptr) return *x < *y;
  if (x != nullptr || y != nullptr) return x != nullptr;
  return std::get<std::string>(a) < std::get<std::string>(b);
}

struct Row {
  const json::object* entry;
  SortKey key;
};

// Stable, so equal keys keep the stored order; empty keys go last in both
// directions.
void sort_rows(std::vector<Row>& rows, bool descending) {
  std::stable_sort(rows.begin(), rows.end(), [descending](const Row& a, const Row& b) {
    const bool a_empty = std::holds_alternative<std::monostate>(a.key);
    const bool b_empty = std::holds_alternative<std::monostate>(b.key);
    if (a_empty || b_empty) return !a_empty && b_empty;
    return descending ? key_less(b.key, a.key) : key_less(a.key, b.key);
  });
}

// ---- view ----------------------------------------------------------------

std::string category_label(const std::string& category) {
  static const std::map<std::string, std::string, std::less<>> kLabels = {
      {"booking", "Booking"},     {"transaction", "Transaction"}, {"ledger", "Ledger"},
      {"inventory", "Inventory"}, {"customer", "Customer"},       {"system", "System"}};
  const auto found = kLabels.find(category);
  return found != kLabels.end() ? found->second : category;
}

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string time_text(const LocalDateTime& local) {
  return two_digits(local.hour) + ":" + two_digits(local.minute) + ":" + two_digits(local.second);
}

// The stored performer with its four fields as texts.
json::object performer_view(const json::object& performer) {
  json::object view = performer;
  for (const char* field : {"id", "displayName", "username", "role"}) {
    view[field] = shown_text(performer, field);
  }
  return view;
}

json::object entry_view(const json::object& entry) {
  json::object view = entry;
  for (const char* field : {"category", "action", "summary"}) {
    view[field] = shown_text(entry, field);
  }
  if (const auto entity = shown_entity_id(entry)) {
    view["entityId"] = *entity;
  } else {
    view.erase("entityId");
  }
  if (!shown_amount(entry)) view.erase("amount");
  if (const json::object* performer = object_field(entry, "performedBy")) {
    view["performedBy"] = performer_view(*performer);
  } else {
    view.erase("performedBy");
  }
  view["categoryLabel"] = category_label(shown_text(entry, "category"));
  std::string date, time, stamp;
  if (const auto when = timestamp_of(entry)) {
    const LocalDateTime local = Clock::to_local(*when);
    date = short_date_text(local);
    time = time_text(local);
    stamp = date + " " + time;
  }
  view["date"] = date;
  view["time"] = time;
  view["stamp"] = stamp;
  return view;
}

}  // namespace

std::optional<AuditPeriod> audit_period_named(std::string_view name) {
  if (name == "all") return AuditPeriod::All;
  if (name == "today") return AuditPeriod::Today;
  if (name == "last7") return AuditPeriod::Last7Days;
  if (name == "last30") return AuditPeriod::Last30Days;
  if (name == "custom") return AuditPeriod::Custom;
  return std::nullopt;
}

std::optional<AuditSortColumn> audit_sort_column_named(std::string_view name) {
  if (name.empty()) return AuditSortColumn::None;
  if (name == "when") return AuditSortColumn::When;
  if (name == "category") return AuditSortColumn::Category;
  if (name == "action") return AuditSortColumn::Action;
  if (name == "summary") return AuditSortColumn::Summary;
  if (name == "performedBy") return AuditSortColumn::PerformedBy;
  if (name == "amount") return AuditSortColumn::Amount;
  return std::nullopt;
}

json::object query_audit_log(const json::value& logs, const AuditQuery& query,
                             std::int64_t now_ms) {
  const std::optional<Bounds> bounds = period_bounds(query, now_ms);
  const std::string needle = lower_ascii(query.search);
  std::size_t total = 0;
  std::vector<Row> rows;
  if (const json::array* list = logs.if_array()) {
    for (const json::value& item : *list) {
      const json::object* entry = item.if_object();
      if (entry == nullptr) continue;
      if (recorded_after(*entry, query.as_of)) continue;
      ++total;
      if (passes_filters(*entry, query, needle, bounds)) {
        rows.push_back({entry, sort_key(*entry, query.sort)});
      }
    }
  }
  if (query.sort != AuditSortColumn::None) sort_rows(rows, query.descending);

  json::array entries;
  entries.reserve(rows.size());
  for (const Row& row : rows) entries.emplace_back(entry_view(*row.entry));
  return {{"total", total}, {"entries", std::move(entries)}};
}

}  // namespace roomvale::store
