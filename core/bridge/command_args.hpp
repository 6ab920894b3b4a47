#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading a command's arguments inside its handler, and the members of an
// object argument the same way. The registry has already checked the
// declared keys and JSON types, so a declared required text is there and is
// a text; what the registry cannot check (an argument declared `Any`, the
// members of an object, null in an optional field) is checked here and
// refused (CommandError invalid) before the handler sees it.
namespace roomvale::bridge {

// What a reader says of a value it cannot read. The words are answers the
// screens show and tests pin, so each caller keeps its own. Texts are held
// by reference: give constants.
class Refusal {
 public:
  // "argument 'price' must be a number or null": the registry's wording.
  constexpr Refusal() = default;
  // One text whatever the key and the type wanted ("Item ids must be texts").
  constexpr Refusal(const char* text) : words_(Words::kFixed), text_(text) {}
  // "<prefix><key> must be <wanted>" ("registration_form: bookingId must be a text or null").
  static constexpr Refusal key_must_be(std::string_view prefix) {
    return {Words::kKeyMustBe, prefix};
  }
  // "<prefix><key>" ("Invalid registration form: mode").
  static constexpr Refusal naming_key(std::string_view prefix) {
    return {Words::kNamingKey, prefix};
  }

  [[noreturn]] void refuse(std::string_view key, std::string_view wanted) const;

 private:
  enum class Words { kArgument, kFixed, kKeyMustBe, kNamingKey };
  constexpr Refusal(Words words, std::string_view text) : words_(words), text_(text) {}
  Words words_ = Words::kArgument;
  std::string_view text_;
};

// Required: an absent value or one of another type is refused.
std::string text_arg(const boost::json::object& args, std::string_view key,
                     const Refusal& refusal = {});
double number_arg(const boost::json::object& args, std::string_view key,
                  const Refusal& refusal = {});
bool bool_arg(const boost::json::object& args, std::string_view key, const Refusal& refusal = {});
// A whole number of 0 or more, as ArgType::WholeNumber admits it.
std::uint64_t whole_arg(const boost::json::object& args, std::string_view key,
                        const Refusal& refusal = {});
const boost::json::object& object_arg(const boost::json::object& args, std::string_view key,
                                      const Refusal& refusal = {});
const boost::json::array& list_arg(const boost::json::object& args, std::string_view key,
                                   const Refusal& refusal = {});

// Optional: absent or null reads as nullopt; any other type is refused.
std::optional<std::string> optional_text_arg(const boost::json::object& args, std::string_view key,
                                             const Refusal& refusal = {});
// Refused as "a number or null".
std::optional<double> optional_number_arg(const boost::json::object& args, std::string_view key,
                                          const Refusal& refusal = {});
// Refused as "a number", and as "finite" for a number too large to hold.
std::optional<double> optional_finite_arg(const boost::json::object& args, std::string_view key,
                                          const Refusal& refusal = {});
std::optional<bool> optional_bool_arg(const boost::json::object& args, std::string_view key,
                                      const Refusal& refusal = {});
std::optional<std::uint64_t> optional_whole_arg(const boost::json::object& args,
                                                std::string_view key, const Refusal& refusal = {});

// Present but nullable: absent is refused, null reads as nullopt (a form
// that sends every field, blank ones as null).
std::optional<std::string> nullable_text_arg(const boost::json::object& args, std::string_view key,
                                             const Refusal& refusal = {});

// Amounts and counts typed into a form: finite JSON numbers of 0 or more,
// refused as "a number of at least 0".
double amount_arg(const boost::json::object& args, std::string_view key,
                  const Refusal& refusal = {});
std::optional<double> optional_amount_arg(const boost::json::object& args, std::string_view key,
                                          const Refusal& refusal = {});
std::optional<double> nullable_amount_arg(const boost::json::object& args, std::string_view key,
                                          const Refusal& refusal = {});

// The texts of a list; absent or null is the empty list. A value that is
// not a list, or an entry that is not a text, is refused as "a list of texts".
std::vector<std::string> text_list_arg(const boost::json::object& args, std::string_view key,
                                       const Refusal& refusal = {});

}  // namespace roomvale::bridge
