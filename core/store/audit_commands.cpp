#include "core/store/audit_commands.hpp"

#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/store/audit_query.hpp"
#include "core/store/document/document_keys.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;
using bridge::ArgType;
using bridge::text_arg;

[[noreturn]] void refuse(const std::string& what, const std::string& given) {
  throw CommandError(ErrorKind::Invalid, "Unknown " + what + ": " + given);
}

AuditQuery query_of(const json::object& args) {
  AuditQuery query;
  query.search = text_arg(args, "search");
  query.category = text_arg(args, "category");
  query.action = text_arg(args, "action");
  const std::string period = text_arg(args, "period");
  const auto named_period = audit_period_named(period);
  if (!named_period) refuse("period", period);
  query.period = *named_period;
  query.from = text_arg(args, "from");
  query.to = text_arg(args, "to");
  const std::string column = text_arg(args, "sortColumn");
  const auto named_column = audit_sort_column_named(column);
  if (!named_column) refuse("sort column", column);
  query.sort = *named_column;
  const std::string direction = text_arg(args, "sortDirection");
  if (direction != "asc" && direction != "desc") refuse("sort direction", direction);
  query.descending = direction == "desc";
  if (const json::value* as_of = args.if_contains("asOf")) query.as_of = as_of->to_number<double>();
  return query;
}

}  // namespace

void add_audit_commands(bridge::Registry& registry, std::function<DataStore&()> store) {
  bridge::CommandSpec command;
  command.name = "audit_log_query";
  command.args = {{"search", ArgType::Text},       {"category", ArgType::Text},
                  {"action", ArgType::Text},       {"period", ArgType::Text},
                  {"from", ArgType::Text},         {"to", ArgType::Text},
                  {"sortColumn", ArgType::Text},   {"sortDirection", ArgType::Text},
                  {"asOf", ArgType::Number, false}};
  command.permission = access::permission::kViewActivity;
  command.run = [store = std::move(store)](const json::object& args) {
    const AuditQuery query = query_of(args);
    return json::value(query_audit_log(store().read(key::kAuditLogs), query, Clock::now_ms()));
  };
  registry.add(std::move(command));
}

}  // namespace roomvale::store
