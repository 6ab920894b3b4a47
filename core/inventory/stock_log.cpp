/*
 * Builds stock log records and reads back their direction, kind and quantity, with a fallback for
 * logs that carry no kind.
 */
#include "core/inventory/stock_log.hpp"

#include "core/common/clock.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

bool is_received(const json::object& log) {
  // A missing or unknown direction counts as not received, so movement_of reports such a log as
  // consumption when it has no kind.
  return store::text_or_empty(log, log_field::kType) == kReceived;
}

std::string movement_of(const json::object& log) {
  std::string kind = store::text_or_empty(log, log_field::kLogType);
  if (!kind.empty()) return kind;
  return std::string(is_received(log) ? movement_kind::kPurchase : movement_kind::kConsume);
}

double log_quantity(const json::object& log) {
  return store::number_or_zero(log, log_field::kQuantity);
}

json::object make_log(const LogEntry& entry) {
  // Draws a new id on each call, so calling twice for one movement gives two distinct logs.
  return {{log_field::kId, IdSource::next()},
          {log_field::kItemId, entry.item_id},
          {log_field::kType, entry.direction},
          {log_field::kLogType, entry.kind},
          {log_field::kQuantity, store::number_value(entry.quantity)},
          {log_field::kPrice, store::number_value(entry.price)},
          {log_field::kDescription, entry.description},
          {log_field::kGodownId, entry.godown_id},
          {log_field::kDate, entry.date}};
}

}  // namespace roomvale::inventory
