#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace roomvale::host {

// Standard RFC 4648 alphabet with padding.
std::string base64_encode(std::string_view bytes);
// Strict decoding: no white space, correct padding, no stray characters.
// Throws std::invalid_argument with the decoder's reason.
std::string base64_decode(std::string_view text);

// The characters that `bytes` bytes encode to.
constexpr std::size_t base64_encoded_size(std::size_t bytes) { return (bytes + 2) / 3 * 4; }
// Encodes `n` bytes at `out` (base64_encoded_size(n) characters, no NUL);
// answers the end. Large texts are encoded in pieces of whole 3-byte groups.
char* base64_encode_to(const unsigned char* bytes, std::size_t n, char* out);
// Strict decoding as base64_decode, writing at `out`; answers the bytes
// written. `out` may be `text.data()` itself: each byte lands behind the
// characters it came from, so a text can be decoded in its own storage.
std::size_t base64_decode_to(std::string_view text, unsigned char* out);

}  // namespace roomvale::host
