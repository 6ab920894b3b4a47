/*
 * Reads text fields as views into the record's own string without copying; a missing key and a
 * value of another kind both give an empty view.
 */
#include "core/store/records/field_views.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

std::string_view text_view(const boost::json::object& record, std::string_view key) {
  const auto* value = find_field(record, key);
  if (value == nullptr || !value->is_string()) return {};
  const auto& text = value->get_string();
  return {text.data(), text.size()};
}

std::string_view record_id_view(const boost::json::object& record) {
  return text_view(record, "id");
}

}  // namespace roomvale::store
