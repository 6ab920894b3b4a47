#pragma once
#include <string>
#include <string_view>

namespace roomvale::messaging {

// The number as the messaging apps want it: only its digits, with the
// country code `country_code` put in front of a ten-digit number that does
// not already begin with it. No digits at all gives the empty text.
std::string normalised_phone(std::string_view phone, std::string_view country_code);

}  // namespace roomvale::messaging
