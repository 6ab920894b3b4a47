/*
 * Turns a Boost.JSON value into text laid out as JavaScript would print it. to_text starts
 * append_value at depth 0, which calls itself for nested arrays and objects and adds to the one
 * output string handed down. Texts and member keys go through append_escaped, stored integers
 * through append_integer, and doubles through number_text, which can also be called on its own.
 * The depth only sets how far a line is indented; it puts no limit on nesting.
 */
#include "core/json/json_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace roomvale::json {
namespace {

bool needs_escape(unsigned char byte) { return byte < 0x20 || byte == '"' || byte == '\\'; }

// Copies the text in runs: bytes that need no escape go out together once the next escape or the
// end is reached. For a"b the run a is copied, then the escaped quote, plain moves to 2, and the
// tail b follows after the loop. Bytes from 0x80 up do not match needs_escape, so multi-byte
// characters pass through whole.
void append_escaped(std::string& out, std::string_view text) {
  out.push_back('"');
  std::size_t plain = 0;  // start of the run not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!needs_escape(byte)) continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", byte);
        out += buf;
      }
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out.push_back('"');
}

template <typename Integer>
void append_integer(std::string& out, Integer number) {
  // The longest 64-bit integer takes 20 characters, sign included. to_chars writes no terminating
  // zero, so the length comes from its end pointer.
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, number).ptr;
  out.append(buf, static_cast<std::size_t>(end - buf));
}

void append_newline(std::string& out, int indent, int depth) {
  out.push_back('\n');
  out.append(static_cast<std::size_t>(indent * depth), ' ');
}

void append_value(std::string& out, const boost::json::value& value, int indent, int depth) {
  switch (value.kind()) {
    case boost::json::kind::null:
      out += "null";
      break;
    case boost::json::kind::bool_:
      out += value.get_bool() ? "true" : "false";
      break;
    case boost::json::kind::int64:
      append_integer(out, value.get_int64());
      break;
    case boost::json::kind::uint64:
      append_integer(out, value.get_uint64());
      break;
    case boost::json::kind::double_:
      out += number_text(value.get_double());
      break;
    case boost::json::kind::string:
      append_escaped(out, value.get_string());
      break;
    case boost::json::kind::array: {
      const auto& array = value.get_array();
      // Stays on one line even when indenting; the general path would put the closing bracket on a
      // line of its own.
      if (array.empty()) {
        out += "[]";
        break;
      }
      out.push_back('[');
      bool first = true;
      for (const auto& item : array) {
        if (!first) out.push_back(',');
        first = false;
        if (indent > 0) append_newline(out, indent, depth + 1);
        append_value(out, item, indent, depth + 1);
      }
      if (indent > 0) append_newline(out, indent, depth);
      out.push_back(']');
      break;
    }
    case boost::json::kind::object: {
      const auto& object = value.get_object();
      if (object.empty()) {
        out += "{}";
        break;
      }
      out.push_back('{');
      bool first = true;
      for (const auto& member : object) {
        if (!first) out.push_back(',');
        first = false;
        if (indent > 0) append_newline(out, indent, depth + 1);
        append_escaped(out, member.key());
        out += indent > 0 ? ": " : ":";
        append_value(out, member.value(), indent, depth + 1);
      }
      // The closing brace goes back to the object's own depth, one step left of its members.
      if (indent > 0) append_newline(out, indent, depth);
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

std::string number_text(double number) {
  if (!std::isfinite(number)) return "null";
  if (number == 0) return "0";  // also -0, as JavaScript prints it
  // Whole numbers that a double holds exactly print as their digits.
  if (std::fabs(number) < 9007199254740992.0 && number == std::trunc(number)) {
    std::string out;
    append_integer(out, static_cast<std::int64_t>(number));
    return out;
  }

  // Shortest round-trip digits and decimal exponent, then laid out the way
  // JavaScript's Number#toString lays them out.
  char buf[64];
  // Works on the absolute value; the sign is put back when the output starts. 123.45 gives
  // 1.2345e+02, so the digits are 12345 and the exponent 2, which makes k = 5 and n = 3: the point
  // goes after the third digit.
  const auto result =
      std::to_chars(buf, buf + sizeof buf, std::fabs(number), std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  const auto e_pos = sci.find('e');
  std::string digits;
  for (const char ch : sci.substr(0, e_pos)) {
    if (ch != '.') digits.push_back(ch);
  }
  int exponent = 0;
  // from_chars takes a minus but not a plus, so a plus is skipped together with the e.
  std::from_chars(sci.data() + e_pos + (sci[e_pos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                  exponent);
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // value = 0.digits × 10^n

  std::string out = number < 0 ? "-" : "";
  // No fraction left, only zeros to fill: 1e20 has k = 1 and n = 21, so 20 zeros follow the 1.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    // 0.000001 has n = -5, so five zeros stand between the point and the 1.
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    // Too large or too small for plain digits: 1e21 (n = 22) gives 1e+21, and 1.5e-7 (n = -6)
    // keeps its exponent. A single digit gets no point.
    out += digits.substr(0, 1);
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += n - 1 >= 0 ? "+" : "-";
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string to_text(const boost::json::value& value, int indent) {
  std::string out;
  append_value(out, value, indent, 0);
  return out;
}

}  // namespace roomvale::json
