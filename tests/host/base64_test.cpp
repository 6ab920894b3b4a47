#include "host/base64.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace roomvale::host {
namespace {

TEST(Base64Test, KnownVectorsBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE", "//4="},
      {std::string("\0\x01", 2), "AAE="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64_encode(bytes), text);
    EXPECT_EQ(base64_decode(text), bytes) << text;
  }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::string part = bytes.substr(cut);
    EXPECT_EQ(base64_decode(base64_encode(part)), part);
  }
}

TEST(Base64Test, RefusesAnythingButStrictPaddedText) {
  const char* cases[] = {
      "Zm9v YmFy", " Zm9v", "Zm9v\n", "Zm9v!", "Zm9-",     "Zm9_",  // outside the alphabet
      "Zm9",       "Zg",    "Zg=",    "Zg===",                      // length
      "=Zg=",      "Zm=v",  "Z===",   "====",  "Zg==Zg==",          // padding out of place
      "Zh==",      "Zm9=",                                          // non-zero trailing bits
  };
  for (const char* text : cases) {
    EXPECT_THROW(base64_decode(text), std::invalid_argument) << text;
  }
}

}  // namespace
}  // namespace roomvale::host
