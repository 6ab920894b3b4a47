#include "host/base64.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>

namespace roomvale::host {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> make_decode_table() {
  std::array<int, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}
constexpr auto kDecode = make_decode_table();

[[noreturn]] void fail(const std::string& reason) { throw std::invalid_argument(reason); }

std::string describe_byte(unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (byte >= 0x21 && byte <= 0x7E) return std::string("'") + static_cast<char>(byte) + "'";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0x0F];
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
  }
  return out;
}

std::string base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  // Padding may only close the last group, and at most two characters of it.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  const std::size_t symbols = text.size() - padding;

  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < symbols; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int value = kDecode[byte];
    if (value == kNotInAlphabet) {
      fail(byte == '='
               ? "misplaced padding at offset " + std::to_string(i)
               : "invalid character " + describe_byte(byte) + " at offset " + std::to_string(i));
    }
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (i % 4 == 3) {
      out.push_back(static_cast<char>(group >> 16));
      out.push_back(static_cast<char>(group >> 8));
      out.push_back(static_cast<char>(group));
      group = 0;
    }
  }
  if (padding > 0) {
    // The last group holds 2 (one byte) or 3 (two bytes) symbols; their
    // leftover low bits must be zero for the text to be canonical.
    const std::size_t kept = 4 - padding;
    const unsigned spare_bits = static_cast<unsigned>(kept * 6 - (kept - 1) * 8);
    if ((group & ((1u << spare_bits) - 1)) != 0) {
      fail("non-zero trailing bits at offset " + std::to_string(symbols - 1));
    }
    group >>= spare_bits;
    for (std::size_t k = kept - 1; k-- > 0;) out.push_back(static_cast<char>(group >> (8 * k)));
  }
  return out;
}

}  // namespace roomvale::host
