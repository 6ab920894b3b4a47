/*
 * Finds lists and records inside a JSON document without copying them, so the answers stay valid
 * only while the document lives and its lists are not changed.
 */
#include "core/store/records/record_list.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

const boost::json::array& record_list(const boost::json::object& document, std::string_view key) {
  // Static because the function answers a reference, which must outlive the call.
  static const boost::json::array kEmpty;
  const auto* value = find_field(document, key);
  return value != nullptr && value->is_array() ? value->get_array() : kEmpty;
}

std::optional<std::size_t> record_index(const boost::json::array& list, std::string_view id) {
  // Compared in place: lookups run over lists of many thousand records.
  for (std::size_t at = 0; at < list.size(); ++at) {
    const auto* record = list[at].if_object();
    if (record == nullptr) continue;
    const auto* value = find_field(*record, "id");
    const bool text = value != nullptr && value->is_string();
    // A record without a text id matches only the empty id: {"id": 7} is found by "" but not by
    // "7".
    if (text ? value->get_string() == id : id.empty()) return at;
  }
  return std::nullopt;
}

const boost::json::object* find_record(const boost::json::array& list, std::string_view id) {
  const auto at = record_index(list, id);
  return at ? &list[*at].get_object() : nullptr;
}

}  // namespace roomvale::store
