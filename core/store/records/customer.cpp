/*
 * Scans the directory in stored order and answers a position rather than a record, so the result
 * holds only until the array is changed.
 */
#include "core/store/records/customer.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

std::optional<std::size_t> first_customer_with_phone(const boost::json::array& customers,
                                                     std::string_view phone) {
  for (std::size_t at = 0; at < customers.size(); ++at) {
    // Entries that are not objects are passed over but still count towards the position.
    if (customers[at].is_object() &&
        text_or_empty(customers[at].get_object(), customer_field::kPhone) == phone)
      return at;
  }
  return std::nullopt;
}

}  // namespace roomvale::store
