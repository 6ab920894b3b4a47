#pragma once
#include <string>
#include <string_view>

namespace roomvale::host {

// Standard RFC 4648 alphabet with padding.
std::string base64_encode(std::string_view bytes);
// Strict decoding: no white space, correct padding, no stray characters.
// Throws std::invalid_argument with the decoder's reason.
std::string base64_decode(std::string_view text);

}  // namespace roomvale::host
