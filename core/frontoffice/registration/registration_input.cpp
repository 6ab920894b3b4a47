/*
 * Cleans typed text by two routes: fixed-format numbers pass a byte filter that drops what does
 * not belong, while freer texts are cut by characters and put in upper case. The ID type decides
 * which route an ID number takes. Nothing is refused here; what does not fit is dropped or cut
 * off.
 */
#include "core/frontoffice/registration/registration_input.hpp"

#include <cctype>

namespace roomvale::frontoffice {
namespace {

// The limit counts bytes kept, not typed, so separators cost nothing: "98765-43210" still gives
// ten digits.
template <typename Keep>
std::string kept(std::string_view typed, std::size_t at_most, Keep keep) {
  std::string out;
  for (const char ch : typed) {
    if (out.size() == at_most) break;
    const auto byte = static_cast<unsigned char>(ch);
    if (keep(byte)) out.push_back(static_cast<char>(std::toupper(byte)));
  }
  return out;
}

bool digit(unsigned char ch) { return std::isdigit(ch) != 0; }
bool alnum(unsigned char ch) { return std::isalnum(ch) != 0; }

// Only ASCII bytes are raised; changing single bytes of a longer UTF-8 sequence could break it.
std::string upper_limited(std::string_view typed, std::size_t at_most) {
  std::string out = limit_characters(typed, at_most);
  for (auto& ch : out) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) ch = static_cast<char>(std::toupper(byte));
  }
  return out;
}

}  // namespace

// Counted in characters, not bytes, so a typed "é" is neither split nor
// counted twice.
std::string limit_characters(std::string_view typed, std::size_t at_most) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < typed.size(); ++at) {
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted.
    const bool continuation = (static_cast<unsigned char>(typed[at]) & 0xC0) == 0x80;
    if (!continuation && characters++ == at_most) return std::string(typed.substr(0, at));
  }
  return std::string(typed);
}

std::string clean_phone(std::string_view typed) { return kept(typed, 10, digit); }
std::string clean_pincode(std::string_view typed) { return kept(typed, 6, digit); }
std::string clean_vehicle_no(std::string_view typed) { return upper_limited(typed, 13); }

std::string clean_id_number(std::string_view id_type, std::string_view typed) {
  if (id_type == "Aadhaar") return kept(typed, 12, digit);
  if (id_type == "PAN Card") return kept(typed, 10, alnum);
  if (id_type == "Passport") return kept(typed, 8, alnum);
  if (id_type == "Driving License") return upper_limited(typed, 16);
  return std::string(typed);
}

}  // namespace roomvale::frontoffice
