/*
 * Reads a list out of a document, as a copy or by reference, and treats a missing key and a value
 * of another kind alike as an empty list.
 */
#include "core/restaurant/document_lists.hpp"

namespace roomvale::restaurant {

boost::json::array list_at(const boost::json::object& document, std::string_view key) {
  const boost::json::value* value = document.if_contains(key);
  if (value == nullptr || !value->is_array()) return {};
  return value->get_array();
}

const boost::json::array& list_ref(const boost::json::object& document, std::string_view key) {
  // Static, so the reference returned for a missing list stays valid after the call.
  static const boost::json::array kNone;
  const boost::json::value* value = document.if_contains(key);
  return value != nullptr && value->is_array() ? value->get_array() : kNone;
}

}  // namespace roomvale::restaurant
