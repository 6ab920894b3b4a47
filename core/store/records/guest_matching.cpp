/*
 * Finds customers by linear scans of the customer list. The two match functions return a position
 * in that list, and share one phone scan that compares the stored text exactly. The uniqueness
 * check returns the record itself and trims the stored phone first. Positions and pointers hold
 * only while the list is unchanged.
 */
#include "core/store/records/guest_matching.hpp"

#include "core/common/trimmed_text.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::store {
namespace {

using namespace store;

std::optional<std::size_t> first_with_phone(const boost::json::array& customers,
                                            std::string_view phone) {
  // Entries that are not objects are skipped but still counted, so the result indexes the original
  // array.
  for (std::size_t at = 0; at < customers.size(); ++at) {
    if (customers[at].is_object() &&
        text_or_empty(customers[at].get_object(), customer_field::kPhone) == phone)
      return at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> match_registration_guest(const boost::json::array& customers,
                                                    const std::optional<std::string>& guest_id,
                                                    std::string_view phone) {
  if (guest_id && !guest_id->empty()) {
    if (const auto at = record_index(customers, *guest_id)) return at;
  }
  return first_with_phone(customers, phone);
}

std::optional<std::size_t> match_restaurant_guest(const boost::json::array& customers,
                                                  std::string_view phone) {
  // A customer without a phone reads as empty text, so an empty search would match the first such
  // customer.
  if (phone.empty()) return std::nullopt;
  return first_with_phone(customers, phone);
}

const boost::json::object* phone_taken_by(const boost::json::array& customers,
                                          std::string_view phone, std::string_view except_id) {
  for (const auto& entry : customers) {
    if (!entry.is_object()) continue;
    const auto& customer = entry.get_object();
    // Only the stored phone is trimmed, so the caller must pass `phone` already trimmed.
    if (record_id(customer) != except_id &&
        trimmed(text_or_empty(customer, customer_field::kPhone)) == phone)
      return &customer;
  }
  return nullptr;
}

}  // namespace roomvale::store
