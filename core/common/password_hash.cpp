/*
 * Makes salts and password hashes as hexadecimal text, and checks a password by hashing it again
 * and comparing the two texts. The same salt text and iteration count are needed to reach the same
 * hash, so changing either makes existing hashes stop matching.
 */
#include "core/common/password_hash.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "core/common/pbkdf2.hpp"

namespace roomvale {
namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

std::string to_hex(const unsigned char* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // High half first: the byte 0xa7 becomes 'a', then '7'.
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0x0f]);
  }
  return hex;
}

}  // namespace

std::string make_salt() {
  std::array<unsigned char, kSaltBytes> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("Secure random source failed");
  }
  return to_hex(bytes.data(), bytes.size());
}

std::string hash_password(std::string_view password, std::string_view salt) {
  auto key = pbkdf2_sha256(password, salt, kPasswordHashIterations);
  static_assert(key.size() == kHashBytes);
  std::string hex = to_hex(key.data(), key.size());
  // A plain clear of a buffer about to die may be optimised away; OPENSSL_cleanse is not.
  OPENSSL_cleanse(key.data(), key.size());
  return hex;
}

bool password_matches(std::string_view password, std::string_view salt,
                      std::string_view expected_hash) {
  return constant_time_equals(hash_password(password, salt), expected_hash);
}

bool constant_time_equals(std::string_view a, std::string_view b) {
  // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace roomvale
