// The low-level SHA-256 state functions are deprecated in OpenSSL 3 in favour
// of the provider interface, whose contexts live on the heap; they remain in
// every 3.x release.
#define OPENSSL_SUPPRESS_DEPRECATED
#include "core/common/pbkdf2.hpp"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <stdexcept>

namespace roomvale {
namespace {

constexpr std::size_t kBlock = SHA256_CBLOCK;          // 64
constexpr std::size_t kDigest = SHA256_DIGEST_LENGTH;  // 32

// The states after hashing the key xor-ed with the inner and outer pads.
struct KeyedStates {
  SHA256_CTX inner, outer;
};

KeyedStates keyed_states(std::string_view password) {
  unsigned char key[kBlock] = {};
  if (password.size() > kBlock) {
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
  } else {
    std::memcpy(key, password.data(), password.size());
  }
  unsigned char pad[kBlock];
  KeyedStates states{};
  for (std::size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x36;
  SHA256_Init(&states.inner);
  SHA256_Update(&states.inner, pad, kBlock);
  for (std::size_t i = 0; i < kBlock; ++i) pad[i] = key[i] ^ 0x5c;
  SHA256_Init(&states.outer);
  SHA256_Update(&states.outer, pad, kBlock);
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);
  return states;
}

// HMAC of `message` under the keyed states.
void hmac(const KeyedStates& keyed, const unsigned char* message, std::size_t size,
          unsigned char out[kDigest]) {
  SHA256_CTX ctx = keyed.inner;
  SHA256_Update(&ctx, message, size);
  unsigned char inner[kDigest];
  SHA256_Final(inner, &ctx);
  ctx = keyed.outer;
  SHA256_Update(&ctx, inner, kDigest);
  SHA256_Final(out, &ctx);
  OPENSSL_cleanse(&ctx, sizeof ctx);
}

}  // namespace

std::array<unsigned char, 32> pbkdf2_sha256(std::string_view password, std::string_view salt,
                                            int iterations) {
  if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
  KeyedStates keyed = keyed_states(password);
  // U1 = HMAC(salt ‖ INT(1)); Ui = HMAC(Ui−1); the result is U1 ⊕ … ⊕ Uc.
  std::string first(salt);
  first.append({'\0', '\0', '\0', '\1'});
  unsigned char u[kDigest];
  hmac(keyed, reinterpret_cast<const unsigned char*>(first.data()), first.size(), u);
  std::array<unsigned char, 32> result{};
  std::memcpy(result.data(), u, kDigest);
  for (int round = 1; round < iterations; ++round) {
    hmac(keyed, u, kDigest, u);
    for (std::size_t i = 0; i < kDigest; ++i) result[i] ^= u[i];
  }
  OPENSSL_cleanse(u, sizeof u);
  OPENSSL_cleanse(&keyed, sizeof keyed);
  OPENSSL_cleanse(first.data(), first.size());
  return result;
}

}  // namespace roomvale
