#include "host/base64.hpp"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace roomvale::host {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int32_t kNotInAlphabet = -1;

// The two characters of every 12-bit value: a group of three bytes is two
// lookups instead of four shifts and four lookups.
constexpr std::array<char, 2 * 4096> make_pair_table() {
  std::array<char, 2 * 4096> table{};
  for (std::size_t i = 0; i < 4096; ++i) {
    table[2 * i] = kAlphabet[i >> 6];
    table[2 * i + 1] = kAlphabet[i & 0x3F];
  }
  return table;
}
constexpr auto kPairs = make_pair_table();

// One table per position in a group of four, each value already shifted to
// its place in the 24 bits, so a group is four lookups ORed together. A
// character outside the alphabet is negative in every table, which makes
// the whole group negative.
constexpr std::array<std::array<std::int32_t, 256>, 4> make_decode_tables() {
  std::array<std::array<std::int32_t, 256>, 4> tables{};
  for (auto& table : tables) table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    const auto c = static_cast<unsigned char>(kAlphabet[i]);
    for (int position = 0; position < 4; ++position) {
      tables[position][c] = static_cast<std::int32_t>(i << (18 - 6 * position));
    }
  }
  return tables;
}
constexpr auto kDecode = make_decode_tables();

[[noreturn]] void fail(const std::string& reason) { throw std::invalid_argument(reason); }

std::string describe_byte(unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (byte >= 0x21 && byte <= 0x7E) return std::string("'") + static_cast<char>(byte) + "'";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0x0F];
}

[[noreturn]] void fail_at(std::string_view text, std::size_t offset) {
  const auto byte = static_cast<unsigned char>(text[offset]);
  fail(byte == '='
           ? "misplaced padding at offset " + std::to_string(offset)
           : "invalid character " + describe_byte(byte) + " at offset " + std::to_string(offset));
}

// The 24 bits of the four characters at `at`, negative when one of them is
// not in the alphabet.
std::int32_t group_at(const unsigned char* at) {
  return kDecode[0][at[0]] | kDecode[1][at[1]] | kDecode[2][at[2]] | kDecode[3][at[3]];
}

}  // namespace

char* base64_encode_to(const unsigned char* bytes, std::size_t n, char* out) {
  const unsigned char* const whole_end = bytes + n / 3 * 3;
  for (; bytes != whole_end; bytes += 3, out += 4) {
    const std::uint32_t group =
        (std::uint32_t{bytes[0]} << 16) | (std::uint32_t{bytes[1]} << 8) | std::uint32_t{bytes[2]};
    std::memcpy(out, &kPairs[2 * (group >> 12)], 2);
    std::memcpy(out + 2, &kPairs[2 * (group & 0xFFF)], 2);
  }
  if (const std::size_t rest = n % 3; rest > 0) {
    const std::uint32_t group =
        (std::uint32_t{bytes[0]} << 16) | (rest == 2 ? std::uint32_t{bytes[1]} << 8 : 0u);
    out[0] = kAlphabet[group >> 18];
    out[1] = kAlphabet[(group >> 12) & 0x3F];
    out[2] = rest == 2 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out[3] = '=';
    out += 4;
  }
  return out;
}

std::string base64_encode(std::string_view bytes) {
  std::string out(base64_encoded_size(bytes.size()), '\0');
  base64_encode_to(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out.data());
  return out;
}

std::size_t base64_decode_to(std::string_view text, unsigned char* out) {
  if (text.size() % 4 != 0) {
    fail("length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  // Padding may only close the last group, and at most two characters of it.
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
    ++padding;
  }
  const std::size_t symbols = text.size() - padding;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t whole_groups = symbols / 4;

  unsigned char* const start = out;
  for (std::size_t g = 0; g < whole_groups; ++g, in += 4) {
    const std::int32_t group = group_at(in);
    if (group < 0) {
      for (std::size_t k = 0; k < 4; ++k) {
        if (kDecode[0][in[k]] < 0) fail_at(text, g * 4 + k);
      }
    }
    // Read before written: `out` never runs ahead of `in`.
    out[0] = static_cast<unsigned char>(group >> 16);
    out[1] = static_cast<unsigned char>(group >> 8);
    out[2] = static_cast<unsigned char>(group);
    out += 3;
  }
  if (padding > 0) {
    // The last group holds 2 (one byte) or 3 (two bytes) symbols; their
    // leftover low bits must be zero for the text to be canonical.
    const std::size_t kept = 4 - padding;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < kept; ++k) {
      const std::int32_t value = kDecode[3][in[k]];
      if (value < 0) fail_at(text, whole_groups * 4 + k);
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    const unsigned spare_bits = static_cast<unsigned>(kept * 6 - (kept - 1) * 8);
    if ((group & ((1u << spare_bits) - 1)) != 0) {
      fail("non-zero trailing bits at offset " + std::to_string(symbols - 1));
    }
    group >>= spare_bits;
    for (std::size_t k = kept - 1; k-- > 0;) *out++ = static_cast<unsigned char>(group >> (8 * k));
  }
  return static_cast<std::size_t>(out - start);
}

std::string base64_decode(std::string_view text) {
  std::string out(text.size() / 4 * 3, '\0');
  out.resize(base64_decode_to(text, reinterpret_cast<unsigned char*>(out.data())));
  return out;
}

}  // namespace roomvale::host
