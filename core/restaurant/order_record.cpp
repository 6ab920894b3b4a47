/*
 * Turns stored JSON orders and settings into plain numbers, texts, lists and a typed struct. The
 * order readers change nothing and lean on the shared record helpers for absent or mistyped
 * values. Settings go both ways: settings_from starts from the struct's defaults and overrides
 * field by field, and settings_record writes the same four keys back.
 */
#include "core/restaurant/order_record.hpp"

#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::restaurant {

namespace json = boost::json;

double order_money(const json::object& order, std::string_view field) {
  return store::number_or_zero(order, field);
}

std::string order_status_of(const json::object& order) {
  return store::text_or_empty(order, order_field::kStatus);
}

// Hands on a reference, not a copy, so the order must outlive the use of the result.
const json::array& order_lines(const json::object& order) {
  return store::record_list(order, order_field::kItems);
}

const json::array& order_payments(const json::object& order) {
  return store::record_list(order, order_field::kPayments);
}

std::optional<std::string> first_payment_mode(const json::object& order) {
  for (const json::value& payment : order_payments(order)) {
    // Entries that are not objects are passed over. A payment without a mode answers "", so
    // nullopt means there is no payment record.
    if (payment.is_object())
      return store::text_or_empty(payment.get_object(), payment_field::kMode);
  }
  return std::nullopt;
}

std::optional<std::size_t> find_order(const json::array& orders, std::string_view id) {
  for (std::size_t i = 0; i < orders.size(); ++i) {
    // The index counts non-object entries too, so it can be used on `orders` directly; the first
    // match wins.
    if (orders[i].is_object() && store::record_id(orders[i].get_object()) == id) return i;
  }
  return std::nullopt;
}

RestaurantSettings settings_from(const json::value& stored) {
  RestaurantSettings settings;
  const json::object* record = stored.if_object();
  if (record == nullptr) return settings;
  if (const auto* v = store::find_field(*record, settings_field::kTaxEnabled); v && v->is_bool())
    settings.tax_enabled = v->get_bool();
  if (const auto* v = store::find_field(*record, settings_field::kKotPrintEnabled);
      v && v->is_bool())
    settings.kot_print_enabled = v->get_bool();
  // A stored 0 is a number and replaces the default of 5.
  if (const auto* v = store::find_field(*record, settings_field::kDefaultTaxPercent)) {
    if (const auto number = store::number_of(*v)) settings.default_tax_percent = *number;
  }
  // Any other text leaves the default format in place.
  const std::string format = store::text_or_empty(*record, settings_field::kDefaultPrintFormat);
  if (format == "a4" || format == "half_a4" || format == kRollFormat)
    settings.default_print_format = format;
  return settings;
}

json::object settings_record(const RestaurantSettings& settings) {
  return json::object{
      {settings_field::kTaxEnabled, settings.tax_enabled},
      {settings_field::kKotPrintEnabled, settings.kot_print_enabled},
      {settings_field::kDefaultTaxPercent, store::number_value(settings.default_tax_percent)},
      {settings_field::kDefaultPrintFormat, settings.default_print_format}};
}

}  // namespace roomvale::restaurant
