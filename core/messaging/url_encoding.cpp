/*
 * Escapes text for addresses and query strings byte by byte. One shared loop, encoded, copies the
 * bytes that a keep test accepts and hands the rest to append_escaped, so percent_encoded and
 * form_encoded differ only in their test.
 */
#include "core/messaging/url_encoding.hpp"

namespace roomvale::messaging {
namespace {

bool is_alphanumeric(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The byte is unsigned so that both halves index kHex within 0 to 15: 0xE9 gives E and then 9,
// written "%E9".
void append_escaped(std::string& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

template <typename Keep>
std::string encoded(std::string_view text, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (keep(c)) {
      out += c;
    } else {
      append_escaped(out, static_cast<unsigned char>(c));
    }
  }
  return out;
}

std::string form_encoded(std::string_view text) {
  return encoded(text, [](char c) {
    return is_alphanumeric(c) || c == '*' || c == '-' || c == '.' || c == '_';
  });
}

}  // namespace

std::string percent_encoded(std::string_view text) {
  return encoded(text, [](char c) {
    return is_alphanumeric(c) || std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
  });
}

std::string form_query(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string query;
  for (const auto& [name, value] : fields) {
    // A written field adds at least "=", so an empty query here means the first field.
    if (!query.empty()) query += '&';
    query += form_encoded(name) + '=' + form_encoded(value);
  }
  return query;
}

}  // namespace roomvale::messaging
