/*
 * Builds the printed numbers for bookings and orders out of a counter kept in the document, the
 * local date and the hotel's initials. next_number ties the parts together: it reads the counter,
 * adds one, derives the initials from the company name and formats the result. Nothing here writes
 * to the document, so two draws without a save in between give the same serial.
 */
#include "core/store/serial_numbers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/common/clock.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

constexpr std::size_t kMaxInitials = 6;

// One code point of UTF-8 text; U+FFFD for a malformed sequence.
char32_t next_code_point(std::string_view text, std::size_t& at) {
  // Needs `at` below the text's size. One byte is always consumed, so a caller's loop ends even on
  // malformed text.
  const auto lead = static_cast<unsigned char>(text[at++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && extra == 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
  // continuation bytes. For ß (C3 9F), 0xC3 gives 3, then 3 << 6 | 0x1F is 0xDF.
  char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    // The byte that breaks a sequence is not consumed, so it is read next as a start of its own.
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return cp;
}

// White space as the interface's trimming and word splitting know it.
bool is_white_space(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

// The A–Z / 0–9 characters that upper-casing `cp` yields. Besides ASCII,
// a few letters upper-case to ASCII (ß → SS, ı → I, ﬁ → FI and the like).
std::string_view ascii_upper(char32_t cp, char (&one)[2]) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9')) {
    one[0] = static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 'a' + 'A' : cp);
    // This view points into the caller's buffer and must be used before that buffer goes away or
    // is refilled.
    return {one, 1};
  }
  switch (cp) {
    case 0x00DF:
      return "SS";  // ß
    case 0x0131:
      return "I";  // ı
    case 0x017F:
      return "S";  // ſ
    case 0x0149:
      return "N";  // ŉ → ʼN
    case 0x01F0:
      return "J";  // ǰ → J̌
    case 0x1E96:
      return "H";  // ẖ
    case 0x1E97:
      return "T";  // ẗ
    case 0x1E98:
      return "W";  // ẘ
    case 0x1E99:
      return "Y";  // ẙ
    case 0x1E9A:
      return "A";  // ẚ → Aʾ
    case 0xFB00:
      return "FF";
    case 0xFB01:
      return "FI";
    case 0xFB02:
      return "FL";
    case 0xFB03:
      return "FFI";
    case 0xFB04:
      return "FFL";
    case 0xFB05:
    case 0xFB06:
      return "ST";
    default:
      return {};
  }
}

std::string two_digits(int value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", value);
  return buf;
}

}  // namespace

std::string hotel_initials(std::string_view hotel_name) {
  std::string initials;
  bool at_word_start = true;
  for (std::size_t at = 0; at < hotel_name.size();) {
    const char32_t cp = next_code_point(hotel_name, at);
    if (is_white_space(cp)) {
      at_word_start = true;
      continue;
    }
    if (at_word_start) {
      char one[2] = {};
      initials += ascii_upper(cp, one);
    }
    // Cleared even when the first character yielded nothing, so "(Grand) Inn" gives "I", not "GI".
    at_word_start = false;
  }
  // Cut after the loop, because a single ligature can add up to three letters at once.
  if (initials.size() > kMaxInitials) initials.resize(kMaxInitials);
  return initials.empty() ? "HTL" : initials;
}

std::string company_name(const boost::json::object& document) {
  const auto* company = object_field(document, key::kCompanyDetails);
  return company != nullptr ? text_or_empty(*company, "name") : std::string();
}

std::string format_serial_number(double serial, std::int64_t when_ms, std::string_view initials,
                                 std::string_view suffix) {
  // NaN fails both tests' intent of a usable serial, and 0 or a negative becomes 1 as well.
  if (!std::isfinite(serial) || !(serial > 0)) serial = 1;
  std::string digits = json::number_text(serial);
  // The size test also keeps the unsigned subtraction from wrapping: "42" gets two zeros, "12345"
  // none.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  const auto local = Clock::to_local(when_ms);
  std::string number =
      two_digits(local.year % 100) + two_digits(local.month) + two_digits(local.day) + "-";
  number += initials;
  number += "-" + digits;
  number += suffix;
  return number;
}

double counter_value(const boost::json::value* value) {
  // 41.7 reads as 41 and -3 as 0. NaN also ends as 0, since max keeps its first argument when the
  // comparison is false.
  return std::max(0.0, std::floor(numeric_value(value).value_or(0.0)));
}

DrawnNumber next_number(const boost::json::object& document, std::string_view counter_key,
                        std::int64_t when_ms, std::string_view suffix) {
  DrawnNumber drawn;
  // A stored 41 draws 42, printed as "0042"; a missing counter starts at 1.
  drawn.serial = counter_value(find_field(document, counter_key)) + 1;
  drawn.number =
      format_serial_number(drawn.serial, when_ms, hotel_initials(company_name(document)), suffix);
  return drawn;
}

}  // namespace roomvale::store
