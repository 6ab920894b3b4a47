// Reading arguments inside a handler: what each reader answers and, for what
// it cannot read, the exact refusal the screens show.
#include "core/bridge/command_args.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <functional>
#include <limits>

#include "core/common/command_error.hpp"

namespace roomvale::bridge {
namespace {

namespace json = boost::json;

// Turns an empty optional into JSON null, so a table can state "nothing was given" as an answer. A
// missing key and an explicit null look alike from here on.
template <typename T>
json::value as_json(const std::optional<T>& read) {
  return read ? json::value(*read) : json::value(nullptr);
}

// Keeps the order of the texts, and gives an empty JSON list rather than null when there are none.
json::value as_json(const std::vector<std::string>& texts) {
  json::array list;
  for (const auto& text : texts) list.emplace_back(text);
  return list;
}

// Each line expects either an answer or a refusal, and the other pointer is null. Note the
// difference between the answer "null", which means the reader found nothing and accepted it, and
// nullptr, which means no answer is expected.
struct Case {
  const char* args;
  std::function<json::value(const json::object&)> read;
  const char* answer;   // JSON text of what is read, or null
  const char* refusal;  // the text of the refusal, or null
};

// Runs each reader on its parsed arguments. A reader that returns must have no refusal in its
// line; one that throws must have one, with the same text and of the Invalid kind. Any other
// exception leaves the function and fails the test.
void expect_cases(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    const json::object args = json::parse(c.args).as_object();
    try {
      const json::value read = c.read(args);
      EXPECT_EQ(c.refusal, nullptr) << c.args << " was read as " << json::serialize(read);
      if (c.answer != nullptr) {
        // JSON numbers compare by kind: a double never equals an integer, while signed and
        // unsigned integers compare by value. That is why readers of doubles are given answers
        // such as "-4.0", and whole numbers plain "30".
        EXPECT_EQ(read, json::parse(c.answer)) << c.args;
      }
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid) << c.args;
      // Stops here when a refusal was not expected, because the next line would compare a string
      // with a null pointer. The remaining cases of the list are then not run.
      ASSERT_NE(c.refusal, nullptr) << c.args << " was refused: " << e.what();
      EXPECT_EQ(std::string(e.what()), c.refusal) << c.args;
    }
  }
}

// The three readers differ in what may be absent: text_arg needs a text, optional_text_arg also
// accepts a missing key or null, and nullable_text_arg accepts null but insists on the key. An
// empty text is a text and is not taken for a missing one.
TEST(CommandArgs, TextsAreReadOrRefusedInTheRegistrysWords) {
  const auto text = [](const json::object& a) { return json::value(text_arg(a, "k")); };
  const auto optional = [](const json::object& a) { return as_json(optional_text_arg(a, "k")); };
  const auto nullable = [](const json::object& a) { return as_json(nullable_text_arg(a, "k")); };
  expect_cases({
      {R"({"k":"Asha"})", text, R"("Asha")", nullptr},
      {R"({})", text, nullptr, "argument 'k' must be a text"},
      {R"({"k":null})", text, nullptr, "argument 'k' must be a text"},
      {R"({"k":""})", optional, R"("")", nullptr},
      {R"({})", optional, "null", nullptr},
      {R"({"k":null})", optional, "null", nullptr},
      {R"({"k":5})", optional, nullptr, "argument 'k' must be a text"},
      {R"({"k":null})", nullable, "null", nullptr},
      {R"({"k":"BK-1"})", nullable, R"("BK-1")", nullptr},
      {R"({})", nullable, nullptr, "argument 'k' must be a text or null"},
      {R"({"k":[]})", nullable, nullptr, "argument 'k' must be a text or null"},
  });
}

// Nothing is converted between types: "2.5" is no number and 1 is no flag. A whole number may be
// written 30.0, but 2.5 and -1 are refused. The largest unsigned 64-bit value,
// 18446744073709551615, must come through exactly, which a detour through a double would not
// allow.
TEST(CommandArgs, NumbersFlagsAndCountsAreReadOrRefused) {
  const auto number = [](const json::object& a) { return json::value(number_arg(a, "k")); };
  const auto optional = [](const json::object& a) { return as_json(optional_number_arg(a, "k")); };
  const auto finite = [](const json::object& a) { return as_json(optional_finite_arg(a, "k")); };
  const auto flag = [](const json::object& a) { return json::value(bool_arg(a, "k")); };
  const auto maybe_flag = [](const json::object& a) { return as_json(optional_bool_arg(a, "k")); };
  const auto whole = [](const json::object& a) { return json::value(whole_arg(a, "k")); };
  expect_cases({
      {R"({"k":2.5})", number, "2.5", nullptr},
      {R"({"k":"2.5"})", number, nullptr, "argument 'k' must be a number"},
      {R"({})", optional, "null", nullptr},
      {R"({"k":-4})", optional, "-4.0", nullptr},
      {R"({"k":"4"})", optional, nullptr, "argument 'k' must be a number or null"},
      {R"({"k":null})", finite, "null", nullptr},
      {R"({"k":"4"})", finite, nullptr, "argument 'k' must be a number"},
      {R"({"k":false})", flag, "false", nullptr},
      {R"({"k":1})", flag, nullptr, "argument 'k' must be true or false"},
      {R"({})", maybe_flag, "null", nullptr},
      {R"({"k":"yes"})", maybe_flag, nullptr, "argument 'k' must be true or false"},
      {R"({"k":30})", whole, "30", nullptr},
      {R"({"k":30.0})", whole, "30", nullptr},
      {R"({"k":18446744073709551615})", whole, "18446744073709551615", nullptr},
      {R"({"k":-1})", whole, nullptr, "argument 'k' must be a whole number of 0 or more"},
      {R"({"k":2.5})", whole, nullptr, "argument 'k' must be a whole number of 0 or more"},
  });
  // A number too large for a double reaches a handler only from inside the core.
  const json::object huge{{"k", std::numeric_limits<double>::infinity()}};
  // The object is built by hand because JSON text has no way to write infinity.
  try {
    optional_finite_arg(huge, "k");
    // Reached only if nothing was thrown; without it the test would pass when infinity is
    // accepted.
    ADD_FAILURE() << "infinity was read";
  } catch (const CommandError& e) {
    EXPECT_EQ(std::string(e.what()), "argument 'k' must be finite");
  }
}

// Zero is an amount and -0.5 is not. A wrong type, a negative number and a forbidden null or
// missing key all get the same sentence. The optional and nullable readers loosen only the
// question of absence: -1 is still refused by the optional one.
TEST(CommandArgs, AmountsAreFiniteNumbersOfZeroOrMore) {
  const auto amount = [](const json::object& a) { return json::value(amount_arg(a, "k")); };
  const auto optional = [](const json::object& a) { return as_json(optional_amount_arg(a, "k")); };
  const auto nullable = [](const json::object& a) { return as_json(nullable_amount_arg(a, "k")); };
  constexpr const char* kRefusal = "argument 'k' must be a number of at least 0";
  expect_cases({
      {R"({"k":0})", amount, "0.0", nullptr},
      {R"({"k":150.5})", amount, "150.5", nullptr},
      {R"({"k":-0.5})", amount, nullptr, kRefusal},
      {R"({"k":"150"})", amount, nullptr, kRefusal},
      {R"({"k":null})", amount, nullptr, kRefusal},
      {R"({})", optional, "null", nullptr},
      {R"({"k":null})", optional, "null", nullptr},
      {R"({"k":-1})", optional, nullptr, kRefusal},
      {R"({"k":null})", nullable, "null", nullptr},
      {R"({})", nullable, nullptr, kRefusal},
  });
}

// A missing or null list of texts reads as an empty list, but one entry of another type refuses
// the whole list, and a single text is not wrapped into one. The plain list reader leaves its
// entries unchecked, so [1,"x"] passes.
TEST(CommandArgs, ListsObjectsAndTextLists) {
  const auto texts = [](const json::object& a) { return as_json(text_list_arg(a, "k")); };
  const auto list = [](const json::object& a) { return json::value(list_arg(a, "k")); };
  const auto object = [](const json::object& a) { return json::value(object_arg(a, "k")); };
  expect_cases({
      {R"({"k":["a","b"]})", texts, R"(["a","b"])", nullptr},
      {R"({})", texts, "[]", nullptr},
      {R"({"k":null})", texts, "[]", nullptr},
      {R"({"k":["a",1]})", texts, nullptr, "argument 'k' must be a list of texts"},
      {R"({"k":"a"})", texts, nullptr, "argument 'k' must be a list of texts"},
      {R"({"k":[1,"x"]})", list, R"([1,"x"])", nullptr},
      {R"({"k":{}})", list, nullptr, "argument 'k' must be a list"},
      {R"({"k":{"a":1}})", object, R"({"a":1})", nullptr},
      {R"({"k":[]})", object, nullptr, "argument 'k' must be an object"},
  });
}

// A caller can replace the standard "argument 'k' must be …" in three ways: key_must_be puts its
// own opening before the key and the rule, naming_key follows its opening with the key alone, and
// a plain text is used as it stands.
TEST(CommandArgs, EachCallerKeepsItsOwnWords) {
  // The lambdas below hold these two by reference. That works because expect_cases runs them all
  // before it returns.
  constexpr Refusal kCommand = Refusal::key_must_be("registration_form: ");
  constexpr Refusal kForm = Refusal::naming_key("Invalid registration form: ");
  expect_cases({
      {R"({"bookingId":3})",
       [&](const json::object& a) { return as_json(nullable_text_arg(a, "bookingId", kCommand)); },
       nullptr, "registration_form: bookingId must be a text or null"},
      {R"({"ids":["a",2]})",
       [](const json::object& a) {
         // The sentence then starts with the bare key, without the word argument or the quotes.
         return as_json(text_list_arg(a, "ids", Refusal::key_must_be("")));
       },
       nullptr, "ids must be a list of texts"},
      {R"({"mode":null})",
       [&](const json::object& a) { return json::value(text_arg(a, "mode", kForm)); }, nullptr,
       "Invalid registration form: mode"},
      {R"({"ids":[7]})",
       [](const json::object& a) {
         // A plain sentence does not get the key added, so it has to say by itself which argument
         // is meant.
         return as_json(text_list_arg(a, "ids", "Item ids must be texts"));
       },
       nullptr, "Item ids must be texts"},
      {R"({"discount":"50"})",
       [](const json::object& a) {
         // The same override works on an optional reader. Here "50" is a text, so it is refused
         // although it looks like an amount.
         return as_json(
             optional_amount_arg(a, "discount", "Discount must be a number of at least 0"));
       },
       nullptr, "Discount must be a number of at least 0"},
  });
}

}  // namespace
}  // namespace roomvale::bridge
