/*
 * Offers the activity log's query as a command. The named choices in the arguments are turned into
 * typed values first, and an unknown name is refused rather than replaced by a default. The
 * checked query then runs over the stored log together with the current time.
 */
#include "core/store/audit_commands.hpp"

#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/permission_names.hpp"
#include "core/common/refuse.hpp"
#include "core/store/audit_query.hpp"
#include "core/store/records/document_keys.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;
using bridge::ArgType;
using bridge::text_arg;

// Marked as not returning, so callers can dereference their optional straight after the test.
[[noreturn]] void refuse_unknown(const std::string& what, const std::string& given) {
  refuse("Unknown " + what + ": " + given);
}

// Search, category, action and the two dates pass through as given; period, sort column and
// direction must match a known name.
AuditQuery query_of(const json::object& args) {
  AuditQuery query;
  query.search = text_arg(args, "search");
  query.category = text_arg(args, "category");
  query.action = text_arg(args, "action");
  const std::string period = text_arg(args, "period");
  const auto named_period = audit_period_named(period);
  if (!named_period) refuse_unknown("period", period);
  query.period = *named_period;
  query.from = text_arg(args, "from");
  query.to = text_arg(args, "to");
  const std::string column = text_arg(args, "sortColumn");
  const auto named_column = audit_sort_column_named(column);
  if (!named_column) refuse_unknown("sort column", column);
  query.sort = *named_column;
  const std::string direction = text_arg(args, "sortDirection");
  // Matched exactly, so "DESC" or an empty direction is refused. After this test, anything but
  // "desc" can only be "asc".
  if (direction != "asc" && direction != "desc") refuse_unknown("sort direction", direction);
  query.descending = direction == "desc";
  // The one argument that may be left out; the query then carries no `as_of` value.
  query.as_of = bridge::optional_number_arg(args, "asOf");
  return query;
}

}  // namespace

void add_audit_commands(bridge::Registry& registry, std::function<DataStore&()> store) {
  registry.add({.name = "audit_log_query",
                .args = {{"search", ArgType::Text},
                         {"category", ArgType::Text},
                         {"action", ArgType::Text},
                         {"period", ArgType::Text},
                         {"from", ArgType::Text},
                         {"to", ArgType::Text},
                         {"sortColumn", ArgType::Text},
                         {"sortDirection", ArgType::Text},
                         {"asOf", ArgType::Number, false}},
                .permission = permission::kViewActivity,
                .run = [store = std::move(store)](const json::object& args) {
                  // Built before the store is asked for, so a bad argument is refused without
                  // reading the log.
                  const AuditQuery query = query_of(args);
                  return json::value(
                      query_audit_log(store().read(key::kAuditLogs), query, Clock::now_ms()));
                }});
}

}  // namespace roomvale::store
