#pragma once
#include <array>
#include <string_view>

namespace roomvale {

// PBKDF2-HMAC-SHA-256 with a 32-byte result (one block), the derivation of
// both the database key and the password hashes. The same bytes as OpenSSL's
// PKCS5_PBKDF2_HMAC, worked out on SHA-256 states kept on the stack: each
// round copies the two keyed states instead of allocating digest contexts,
// which is what a round costs most in OpenSSL's general form.
std::array<unsigned char, 32> pbkdf2_sha256(std::string_view password, std::string_view salt,
                                            int iterations);

}  // namespace roomvale
