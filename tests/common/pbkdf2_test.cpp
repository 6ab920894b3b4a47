#include "core/common/pbkdf2.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

namespace roomvale {
namespace {

std::array<unsigned char, 32> openssl_pbkdf2(const std::string& password, const std::string& salt,
                                             int iterations) {
  std::array<unsigned char, 32> out{};
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()),
                              static_cast<int>(salt.size()), iterations, EVP_sha256(),
                              static_cast<int>(out.size()), out.data()),
            1);
  return out;
}

// The same bytes as OpenSSL's general form, over keys shorter than, as long
// as and longer than SHA-256's block (which is hashed first), empty texts
// and non-ASCII ones.
TEST(Pbkdf2Sha256, GivesOpenSslsBytes) {
  const struct {
    std::string password, salt;
    int iterations;
  } cases[] = {
      {"tulip", "0123456789abcdef0123456789abcdef", 1000},
      {"", "", 1},
      {"passwd", "salt", 2},
      {std::string(64, 'k'), "s", 3},
      {std::string(65, 'k'), "s", 3},
      {std::string(200, 'x'), std::string(100, 'y'), 17},
      {"पासवर्ड ₹", "नमक", 50},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pbkdf2_sha256(c.password, c.salt, c.iterations),
              openssl_pbkdf2(c.password, c.salt, c.iterations))
        << c.password.size() << " / " << c.salt.size() << " / " << c.iterations;
  }
  EXPECT_THROW(pbkdf2_sha256("p", "s", 0), std::invalid_argument);
}

}  // namespace
}  // namespace roomvale
