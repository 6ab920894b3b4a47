#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace roomvale::store {

enum class AuditPeriod { All, Today, Last7Days, Last30Days, Custom };
enum class AuditSortColumn { None, When, Category, Action, Summary, PerformedBy, Amount };

// The Activity Log's filters and order; all filters apply together.
struct AuditQuery {
  // Matched in lower case against the summary, entity id, category, action
  // and the performer's display name and user name; empty: every entry.
  std::string search;
  std::string category;  // exact; empty: every category
  std::string action;    // exact; empty: every action ("other" shows only here)
  AuditPeriod period = AuditPeriod::All;
  // Local dates "yyyy-MM-dd" of a custom period, both days included; an
  // empty one leaves that end open.
  std::string from;
  std::string to;
  AuditSortColumn sort = AuditSortColumn::None;  // None: the stored order, newest first
  bool descending = false;
  // Milliseconds since the epoch: entries recorded later are left out, and
  // not counted either, so that a list opened earlier keeps its entries
  // while its filters change. Entries without a readable timestamp stay.
  std::optional<double> as_of;
};

// "today", "last7", …; nullopt for any other text.
std::optional<AuditPeriod> audit_period_named(std::string_view name);
// "" (stored order), "when", "category", …; nullopt for any other text.
std::optional<AuditSortColumn> audit_sort_column_named(std::string_view name);

// {total, entries}: `total` counts the entries of the stored list `logs`
// (what is not an object is no entry) up to `as_of`, `entries` holds those
// the query lets through, in its order, each the stored entry plus
// `categoryLabel`, `date` ("dd MMM yyyy"), `time` ("HH:mm:ss") and `stamp`
// ("dd MMM yyyy HH:mm:ss") of its timestamp in local time, empty texts when
// the timestamp cannot be read (such an entry lies in no period but "All
// time"). Whatever an older document holds, an entry's `category`, `action`
// and `summary` are texts (a value of another kind as its JSON text, none as
// ""), `entityId` a text or absent, `amount` a finite number or absent and
// `performedBy` absent or an object whose `id`, `displayName`, `username`
// and `role` are texts; the search and the order read these same values.
// Periods are reckoned in local time around `now_ms`, both ends included;
// "Today" and the last days end at 23:59:59.999, a custom period at
// 23:59:59 of its last day. Throws CommandError (invalid) for a custom date
// that is neither empty nor a calendar date "yyyy-MM-dd".
boost::json::object query_audit_log(const boost::json::value& logs, const AuditQuery& query,
                                    std::int64_t now_ms);

}  // namespace roomvale::store
