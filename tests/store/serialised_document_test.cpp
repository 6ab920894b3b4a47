/*
 * Checks the text of a document that is produced in pieces and kept per top-level key between
 * calls. The joined pieces must equal the ordinary two-space text, provided the caller forgets
 * each key it changed before asking again. The last test seals a text given in pieces and opens it
 * again, expecting the plain join back.
 */
#include "core/store/serialised_document.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <string>

#include "core/json/json_text.hpp"
#include "core/store/records/document.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

// The pieces are views, so they are copied here while the storage behind them is still alive.
std::string joined(const std::vector<std::string_view>& pieces) {
  std::string text;
  for (const auto piece : pieces) text += piece;
  return text;
}

TEST(SerialisedDocument, PiecesJoinToTheTwoSpaceText) {
  // Covers an empty document, empty and nested containers, escapes in keys and values, and an
  // integer too large for a signed 64-bit type.
  const json::object cases[] = {
      {},
      default_document(),
      json::parse(R"({"a": [], "b": {}, "c": [[], {}, [1, [2, {"x": "line\nbreak"}]]],
                      "ünï \"key\"": {"nested": {"deeper": [null, true, -0.5, 1e21, "\u20B9"]}},
                      "n": 12345678901234567890, "s": "tab\there"})")
          .as_object(),
  };
  for (const auto& document : cases) {
    // A new object for each document, since text kept from one would be stale for the next.
    SerialisedDocument text;
    EXPECT_EQ(joined(text.pieces(document)), roomvale::json::to_text(json::value(document), 2));
  }
}

TEST(SerialisedDocument, KeysThatChangeAreSerialisedAgainOnlyWhenForgotten) {
  json::object document = default_document();
  SerialisedDocument text;
  // The first call fills the kept text; its result is not needed.
  text.pieces(document);

  document["rooms"] = json::array{json::object{{"id", "r1"}}};
  document["brandNew"] = "appended";
  text.forget("rooms");
  text.forget("brandNew");
  EXPECT_EQ(joined(text.pieces(document)), roomvale::json::to_text(json::value(document), 2));

  document["closingStock"] = 99;  // not forgotten: the kept text is stale
  // The mismatch is the point: it proves that the text of unforgotten keys is reused.
  EXPECT_NE(joined(text.pieces(document)), roomvale::json::to_text(json::value(document), 2));
  text.forget_all();
  EXPECT_EQ(joined(text.pieces(document)), roomvale::json::to_text(json::value(document), 2));
}

TEST(SerialisedDocument, SealingPiecesEqualsSealingTheirJoin) {
  const std::vector<std::string_view> pieces = {"{\n", std::string_view("  \"a\": 1"), ",\n",
                                                "  \"b\": \"wörld\"", "\n}"};
  const std::string expected = joined(pieces);
  EXPECT_EQ(default_envelope()->open(default_envelope()->seal(pieces)), expected);
  // Lengths around the 3-byte groups and the internal block sizes.
  for (const std::size_t n : {0u, 1u, 2u, 3u, 49150u, 49152u, 49153u, 65536u, 200001u, 600001u}) {
    const std::string big(n, 'q');
    // For lengths 0, 1 and 2 the first piece is empty, which must not disturb the result.
    const std::vector<std::string_view> split = {std::string_view(big).substr(0, n / 3),
                                                 std::string_view(big).substr(n / 3)};
    const auto sealed = default_envelope()->seal(split);
    // Four characters of "ENC:", then base64 of a 12-byte IV, the text and a 16-byte tag, rounded
    // up to whole groups. For n = 1 that is 31 / 3 = 10 groups, so 4 + 40 = 44; for n = 3 it is 11
    // groups, so 48.
    EXPECT_EQ(sealed.size(), 4 + (12 + n + 16 + 2) / 3 * 4) << n;
    EXPECT_EQ(default_envelope()->open(sealed), big) << n;
  }
}

}  // namespace
}  // namespace roomvale::store::testing
