/*
 * Holds the lookups and conversions that the other record code builds on. Field readers go through
 * `find_field` and turn absent or unsuitable values into an empty result, a null pointer or zero,
 * so callers need no kind checks. Numbers are accepted both as JSON numbers and as text, which is
 * parsed strictly. On the way back, `number_value` picks between integer and double storage.
 */
#include "core/store/records/json_fields.hpp"

#include <charconv>
#include <cmath>

#include "core/store/records/money.hpp"

namespace roomvale::store {
namespace {

bool is_space(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// The range of doubles that convert to int64 without overflow.
constexpr double kInt64Low = -9223372036854775808.0;
// This bound is 2^63, one more than the largest int64, so it must be excluded in comparisons; the
// lower bound fits exactly.
constexpr double kInt64High = 9223372036854775808.0;

}  // namespace

const boost::json::value* find_field(const boost::json::object& record, std::string_view key) {
  return record.if_contains(key);
}

boost::json::value* find_field(boost::json::object& record, std::string_view key) {
  return record.if_contains(key);
}

bool is_missing(const boost::json::object& record, std::string_view key) {
  const auto* value = find_field(record, key);
  return value == nullptr || value->is_null();
}

bool is_truthy(const boost::json::value* value) {
  if (value == nullptr) return false;
  switch (value->kind()) {
    case boost::json::kind::null:
      return false;
    case boost::json::kind::bool_:
      return value->get_bool();
    case boost::json::kind::int64:
      return value->get_int64() != 0;
    case boost::json::kind::uint64:
      return value->get_uint64() != 0;
    case boost::json::kind::double_: {
      const double d = value->get_double();
      // NaN compares unequal to 0, so it needs its own test to count as false.
      return d != 0 && !std::isnan(d);
    }
    case boost::json::kind::string:
      return !value->get_string().empty();
    case boost::json::kind::array:
    // Empty arrays and objects count as true too, as in JavaScript.
    case boost::json::kind::object:
      return true;
  }
  return false;
}

std::optional<double> number_of(const boost::json::value& value) {
  switch (value.kind()) {
    case boost::json::kind::int64:
      // Integers beyond 2^53 in size may lose their last digits in the double.
      return static_cast<double>(value.get_int64());
    case boost::json::kind::uint64:
      return static_cast<double>(value.get_uint64());
    case boost::json::kind::double_:
      return value.get_double();
    default:
      return std::nullopt;
  }
}

std::optional<double> read_number_text(std::string_view text) {
  text = trim(text);
  // from_chars takes no leading plus; strip exactly one, never "+-".
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-3" would be read as -3 once the plus is gone.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double number = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number, std::chars_format::general);
  // Requiring the parse to reach the end rejects "12abc" and "0x10". `from_chars` also accepts
  // "inf" and "nan", which the finite test turns away.
  if (ec != std::errc() || ptr != end || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<double> numeric_value(const boost::json::value* value) {
  if (value == nullptr) return std::nullopt;
  // Texts are parsed, but booleans, null, arrays and objects give no number.
  if (value->is_string()) return read_number_text(value->get_string());
  return number_of(*value);
}

double number_or_zero(const boost::json::object& record, std::string_view key) {
  // A stored 0 and an unreadable value look the same here; use `numeric_value` where the
  // difference matters.
  return numeric_value(find_field(record, key)).value_or(0.0);
}

std::string text_or_empty(const boost::json::object& record, std::string_view key) {
  const auto* value = find_field(record, key);
  if (value == nullptr || !value->is_string()) return {};
  return std::string(value->get_string());
}

std::string record_id(const boost::json::object& record) { return text_or_empty(record, "id"); }

const boost::json::object* object_field(const boost::json::object& record, std::string_view key) {
  const auto* value = find_field(record, key);
  // `if_object` gives null for another kind, so callers have a single null check for absent and
  // unsuitable fields.
  return value != nullptr ? value->if_object() : nullptr;
}

boost::json::value number_value(double number) {
  // The range test must come before the cast, since converting a double outside int64 is
  // undefined. 150.0 is stored as 150, while 150.5 and 1e300 stay doubles.
  if (is_whole(number) && number >= kInt64Low && number < kInt64High) {
    return static_cast<std::int64_t>(number);
  }
  return number;
}

std::string lower_ascii(std::string_view text) {
  std::string lowered(text);
  for (char& ch : lowered) {
    // Bytes outside A to Z, including those of UTF-8 characters, are kept, so the length does not
    // change.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return lowered;
}

}  // namespace roomvale::store
