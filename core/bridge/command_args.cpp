/*
 * Reads typed values out of a command's JSON arguments, and refuses with a readable message when
 * one does not fit. The plain readers need the key and a value of the right type. The optional
 * ones treat a missing key and JSON null alike, as no value, while the nullable ones insist on the
 * key but accept null. All of them leave the wording to the Refusal they are given, and rely on
 * its refuse never returning.
 */
#include "core/bridge/command_args.hpp"

#include <cmath>

#include "core/common/refuse.hpp"

namespace roomvale::bridge {
namespace {

namespace json = boost::json;

constexpr std::string_view kText = "a text";
constexpr std::string_view kNumber = "a number";
constexpr std::string_view kAmount = "a number of at least 0";

// The value under `key`; null for an absent one and for JSON null.
const json::value* given(const json::object& args, std::string_view key) {
  // Callers that use this cannot tell a missing key from null; those that must tell them apart go
  // through required instead.
  const json::value* value = args.if_contains(key);
  return value == nullptr || value->is_null() ? nullptr : value;
}

// Only a missing key is refused here. JSON null counts as present, so the caller's own type test
// has to deal with it.
const json::value& required(const json::object& args, std::string_view key, const Refusal& refusal,
                            std::string_view wanted) {
  const json::value* value = args.if_contains(key);
  if (value == nullptr) refusal.refuse(key, wanted);
  return *value;
}

// A JSON number may be held as unsigned, signed or double, so all three are tried. 3 and 3.0 both
// give 3, while -1 and 3.5 give no value.
std::optional<std::uint64_t> whole_number(const json::value& value) {
  if (const auto* u = value.if_uint64()) return *u;
  if (const auto* i = value.if_int64()) {
    if (*i >= 0) return static_cast<std::uint64_t>(*i);
    return std::nullopt;
  }
  if (const auto* d = value.if_double()) {
    // The bound is 2^64, one above the largest 64-bit value. It must stay a strict comparison,
    // since casting a double of 2^64 or more is undefined.
    if (std::isfinite(*d) && *d >= 0 && std::floor(*d) == *d && *d < 18446744073709551616.0)
      return static_cast<std::uint64_t>(*d);
  }
  return std::nullopt;
}

// Whole numbers are accepted as well and converted to double. 0 passes, -0.5 is refused.
double amount(const json::value& value, std::string_view key, const Refusal& refusal) {
  if (!value.is_number()) refusal.refuse(key, kAmount);
  const double number = value.to_number<double>();
  if (!std::isfinite(number) || number < 0) refusal.refuse(key, kAmount);
  return number;
}

}  // namespace

void Refusal::refuse(std::string_view key, std::string_view wanted) const {
  const std::string name(key);
  // The first three cases need no break because roomvale::refuse throws. kFixed drops both key and
  // wanted, and kNamingKey drops wanted. kArgument leaves the switch for the last line, which for
  // key "date" and a wanted text gives: argument 'date' must be a text.
  switch (words_) {
    case Words::kFixed:
      roomvale::refuse(text_);
    case Words::kKeyMustBe:
      roomvale::refuse(std::string(text_) + name + " must be " + std::string(wanted));
    case Words::kNamingKey:
      roomvale::refuse(std::string(text_) + name);
    case Words::kArgument:
      break;
  }
  roomvale::refuse("argument '" + name + "' must be " + std::string(wanted));
}

std::string text_arg(const json::object& args, std::string_view key, const Refusal& refusal) {
  const json::value& value = required(args, key, refusal, kText);
  // An empty text passes; a caller that needs content must test for it.
  if (!value.is_string()) refusal.refuse(key, kText);
  return std::string(value.get_string());
}

// Neither sign nor finiteness is checked here, so callers with a range must check it themselves,
// as voucher_posting does.
double number_arg(const json::object& args, std::string_view key, const Refusal& refusal) {
  const json::value& value = required(args, key, refusal, kNumber);
  if (!value.is_number()) refusal.refuse(key, kNumber);
  return value.to_number<double>();
}

bool bool_arg(const json::object& args, std::string_view key, const Refusal& refusal) {
  const json::value& value = required(args, key, refusal, "true or false");
  if (!value.is_bool()) refusal.refuse(key, "true or false");
  return value.get_bool();
}

std::uint64_t whole_arg(const json::object& args, std::string_view key, const Refusal& refusal) {
  constexpr std::string_view kWhole = "a whole number of 0 or more";
  const auto number = whole_number(required(args, key, refusal, kWhole));
  if (!number) refusal.refuse(key, kWhole);
  return *number;
}

// The result refers into args and is not a copy, so args must outlive it. The same holds for
// list_arg.
const json::object& object_arg(const json::object& args, std::string_view key,
                               const Refusal& refusal) {
  const json::value& value = required(args, key, refusal, "an object");
  if (!value.is_object()) refusal.refuse(key, "an object");
  return value.get_object();
}

const json::array& list_arg(const json::object& args, std::string_view key,
                            const Refusal& refusal) {
  const json::value& value = required(args, key, refusal, "a list");
  if (!value.is_array()) refusal.refuse(key, "a list");
  return value.get_array();
}

std::optional<std::string> optional_text_arg(const json::object& args, std::string_view key,
                                             const Refusal& refusal) {
  const json::value* value = given(args, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) refusal.refuse(key, kText);
  return std::string(value->get_string());
}

std::optional<double> optional_number_arg(const json::object& args, std::string_view key,
                                          const Refusal& refusal) {
  const json::value* value = given(args, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) refusal.refuse(key, "a number or null");
  return value->to_number<double>();
}

std::optional<double> optional_finite_arg(const json::object& args, std::string_view key,
                                          const Refusal& refusal) {
  const json::value* value = given(args, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) refusal.refuse(key, kNumber);
  const double number = value->to_number<double>();
  // A second refusal with its own wording: a text is told it must be a number, an infinite number
  // that it must be finite.
  if (!std::isfinite(number)) refusal.refuse(key, "finite");
  return number;
}

std::optional<bool> optional_bool_arg(const json::object& args, std::string_view key,
                                      const Refusal& refusal) {
  const json::value* value = given(args, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_bool()) refusal.refuse(key, "true or false");
  return value->get_bool();
}

std::optional<std::uint64_t> optional_whole_arg(const json::object& args, std::string_view key,
                                                const Refusal& refusal) {
  const json::value* value = given(args, key);
  if (value == nullptr) return std::nullopt;
  // A value that is given but unfit is refused, not treated as missing, so an empty result always
  // means that the key was absent or null.
  const auto number = whole_number(*value);
  if (!number) refusal.refuse(key, "a whole number of 0 or more");
  return number;
}

// Leaving the key out is refused, so a caller has to write null on purpose to say there is no
// text. An empty text comes back as a text, not as no value.
std::optional<std::string> nullable_text_arg(const json::object& args, std::string_view key,
                                             const Refusal& refusal) {
  constexpr std::string_view kTextOrNull = "a text or null";
  const json::value& value = required(args, key, refusal, kTextOrNull);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) refusal.refuse(key, kTextOrNull);
  return std::string(value.get_string());
}

double amount_arg(const json::object& args, std::string_view key, const Refusal& refusal) {
  return amount(required(args, key, refusal, kAmount), key, refusal);
}

// Missing and null both give no value, which differs from an amount of 0. A negative amount is
// refused, not dropped.
std::optional<double> optional_amount_arg(const json::object& args, std::string_view key,
                                          const Refusal& refusal) {
  const json::value* value = given(args, key);
  if (value == nullptr) return std::nullopt;
  return amount(*value, key, refusal);
}

std::optional<double> nullable_amount_arg(const json::object& args, std::string_view key,
                                          const Refusal& refusal) {
  const json::value& value = required(args, key, refusal, kAmount);
  // Null must be caught before amount(), which would refuse it as not being a number.
  if (value.is_null()) return std::nullopt;
  return amount(value, key, refusal);
}

// Missing, null and an empty list all come back as an empty vector, so a caller cannot tell them
// apart.
std::vector<std::string> text_list_arg(const json::object& args, std::string_view key,
                                       const Refusal& refusal) {
  constexpr std::string_view kTexts = "a list of texts";
  std::vector<std::string> texts;
  const json::value* value = given(args, key);
  if (value == nullptr) return texts;
  if (!value->is_array()) refusal.refuse(key, kTexts);
  for (const json::value& entry : value->get_array()) {
    // One entry that is not a text refuses the whole list, so no shortened list is ever returned.
    // The message names the key, not the entry's position.
    if (!entry.is_string()) refusal.refuse(key, kTexts);
    texts.emplace_back(entry.get_string());
  }
  return texts;
}

}  // namespace roomvale::bridge
