/*
 * Pins the exact text written for JSON values, from single numbers through number_text to whole
 * documents through to_text, in the compact and the indented form. The expected strings are
 * compared byte for byte, so a change in spacing, key order or number layout fails here.
 */
#include "core/json/json_text.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

namespace roomvale::json {
namespace {

TEST(NumberText, MatchesJavaScriptLayout) {
  // The pairs sit on both sides of each switch in layout: 1e20 is written out but 1e21 takes an
  // exponent, and 1e-6 is written out but 1e-7 is not. Negative zero loses its sign.
  const struct {
    double number;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e21, "1e+21"},
      {1e20, "100000000000000000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e-6, "0.000001"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {2.5e25, "2.5e+25"},
      {1234.5678, "1234.5678"},
      {9007199254740991.0, "9007199254740991"},
      {-9007199254740992.0, "-9007199254740992"},
      {-4096.0, "-4096"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.number), c.text) << c.number;
}

TEST(NumberText, NonFiniteBecomesNull) {
  EXPECT_EQ(to_text(boost::json::value(std::numeric_limits<double>::infinity())), "null");
  EXPECT_EQ(to_text(boost::json::value(std::numeric_limits<double>::quiet_NaN())), "null");
}

TEST(ToText, TwoSpaceFormKeepsOrderAndEscapes) {
  const auto doc = boost::json::parse(
      R"({"b":1,"a":[true,null,{"x":"q\"uo\\te\n\u0001"}],"e":{},"l":[],"r":"₹ 1,000"})");
  EXPECT_EQ(to_text(doc, 2),
            "{\n"
            "  \"b\": 1,\n"
            "  \"a\": [\n"
            "    true,\n"
            "    null,\n"
            "    {\n"
            "      \"x\": \"q\\\"uo\\\\te\\n\\u0001\"\n"
            "    }\n"
            "  ],\n"
            "  \"e\": {},\n"
            "  \"l\": [],\n"
            "  \"r\": \"₹ 1,000\"\n"
            "}");
  EXPECT_EQ(to_text(doc),
            R"({"b":1,"a":[true,null,{"x":"q\"uo\\te\n\u0001"}],"e":{},"l":[],"r":"₹ 1,000"})");
}

TEST(ToText, IntegralDoublesHaveNoDecimalPoint) {
  // The last number is the largest unsigned 64-bit integer. A double cannot hold it exactly, so it
  // must not take the path of the other three.
  EXPECT_EQ(to_text(boost::json::parse("[5.0, -12.0, 1e3, 18446744073709551615]")),
            "[5,-12,1000,18446744073709551615]");
}

}  // namespace
}  // namespace roomvale::json
