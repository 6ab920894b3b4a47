#include "core/messaging/phone_number.hpp"

namespace roomvale::messaging {

std::string normalised_phone(std::string_view phone, std::string_view country_code) {
  std::string digits;
  for (const char c : phone) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (digits.empty()) return digits;
  // The prefix test comes before the length test on purpose, and with it a
  // known quirk: a ten-digit number that happens to begin with the code's
  // digits (with "91", say 9123456789) counts as already carrying the code
  // and is sent without it (see docs/decisions.md).
  if (digits.starts_with(country_code)) return digits;
  if (digits.size() == 10) return std::string(country_code) + digits;
  return digits;
}

}  // namespace roomvale::messaging
