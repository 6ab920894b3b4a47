/*
 * Masks an Aadhaar number down to its last digits and returns other types unchanged, with the
 * customer overload feeding a record's stored type and number through the same rule.
 */
#include "core/frontoffice/stays/id_number_text.hpp"

#include "core/store/records/customer.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::frontoffice {

std::string shown_id_number(std::string_view id_type, std::string_view number) {
  // An empty number stays empty instead of becoming a bare mask.
  if (id_type != "Aadhaar" || number.empty()) return std::string(number);
  std::string digits;
  for (const char c : number) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return "XXXX XXXX " + digits.substr(digits.size() > 4 ? digits.size() - 4 : 0);
}

std::string shown_id_number(const boost::json::object& customer) {
  using store::customer_field::kIdProofNo;
  using store::customer_field::kIdProofType;
  return shown_id_number(store::text_or_empty(customer, kIdProofType),
                         store::text_or_empty(customer, kIdProofNo));
}

}  // namespace roomvale::frontoffice
