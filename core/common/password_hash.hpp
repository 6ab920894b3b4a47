#pragma once
#include <string>
#include <string_view>

// Password hashing shared by user accounts and the security passkey.
namespace roomvale {

inline constexpr int kPasswordHashIterations = 100000;

// 16 random bytes from OpenSSL as 32 lower-case hexadecimal digits.
std::string make_salt();

// PBKDF2-HMAC-SHA-256 over the UTF-8 bytes of the password, salted with the
// salt text itself (its 32 hex characters, not the bytes they spell), 100000
// iterations, 32 bytes written as 64 lower-case hexadecimal digits.
std::string hash_password(std::string_view password, std::string_view salt);

// Compares through the hash only, in constant time.
bool password_matches(std::string_view password, std::string_view salt,
                      std::string_view expected_hash);

// Equal texts, compared in time that depends only on their lengths.
bool constant_time_equals(std::string_view a, std::string_view b);

}  // namespace roomvale
