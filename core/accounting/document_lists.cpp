/*
 * Returns a reference into the document itself, or to one static empty array, so callers must keep
 * the document alive.
 */
#include "core/accounting/document_lists.hpp"

namespace roomvale::accounting {

const boost::json::array& list_in(const boost::json::object& document, std::string_view key) {
  static const boost::json::array kEmpty;
  const auto* value = document.if_contains(key);
  return value != nullptr && value->is_array() ? value->get_array() : kEmpty;
}

}  // namespace roomvale::accounting
