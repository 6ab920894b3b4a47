#include "core/store/records/customer.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

std::optional<std::size_t> first_customer_with_phone(const boost::json::array& customers,
                                                     std::string_view phone) {
  for (std::size_t at = 0; at < customers.size(); ++at) {
    if (customers[at].is_object() &&
        text_or_empty(customers[at].get_object(), customer_field::kPhone) == phone)
      return at;
  }
  return std::nullopt;
}

std::string shown_id_number(std::string_view id_type, std::string_view number) {
  if (id_type != "Aadhaar" || number.empty()) return std::string(number);
  std::string digits;
  for (const char c : number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return "XXXX XXXX " + digits.substr(digits.size() > 4 ? digits.size() - 4 : 0);
}

std::string shown_id_number(const boost::json::object& customer) {
  return shown_id_number(text_or_empty(customer, customer_field::kIdProofType),
                         text_or_empty(customer, customer_field::kIdProofNo));
}

}  // namespace roomvale::store
