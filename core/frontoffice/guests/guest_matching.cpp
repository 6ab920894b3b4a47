/*
 * Scans the customer list to link a registration to an existing guest, by id before phone, and to
 * find a phone held by someone else.
 */
#include "core/frontoffice/guests/guest_matching.hpp"

#include "core/common/trimmed_text.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {

std::optional<std::size_t> match_registration_guest(const boost::json::array& customers,
                                                    const std::optional<std::string>& guest_id,
                                                    std::string_view phone) {
  // An empty id counts as none, and an id that no longer matches falls through to the phone.
  if (guest_id && !guest_id->empty()) {
    if (const auto at = store::record_index(customers, *guest_id)) return at;
  }
  return store::first_customer_with_phone(customers, phone);
}

const boost::json::object* phone_taken_by(const boost::json::array& customers,
                                          std::string_view phone, std::string_view except_id) {
  for (const auto& entry : customers) {
    if (!entry.is_object()) continue;
    const auto& customer = entry.get_object();
    // Only the stored phone is trimmed, so the caller must pass `phone` already trimmed: a stored
    // " 555 " matches "555", but not the reverse.
    if (store::record_id(customer) != except_id &&
        trimmed(store::text_or_empty(customer, store::customer_field::kPhone)) == phone)
      return &customer;
  }
  return nullptr;
}

}  // namespace roomvale::frontoffice
