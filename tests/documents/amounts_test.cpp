/*
 * Checks how amounts are written, in digits with Indian grouping and in words, against a shared
 * file of vectors. Values JSON can't hold as numbers are turned into doubles first. The largest
 * double is then checked by its form, since its full text is too long to list.
 */
#include "core/documents/amounts.hpp"

#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

#include "tests/documents/documents_test_support.hpp"

namespace roomvale::documents::testing {
namespace {

namespace json = boost::json;

// The file is read once, on first use, and the static keeps the returned reference valid.
const json::object& vectors() {
  static const json::value loaded = read_json_file(fs::path(ROOMVALE_VECTORS_DIR) / "amounts.json");
  return loaded.as_object();
}

// The amount a vector stands for, as the C++ callers can pass it: anything
// that is not a number reaches the functions as NaN.
double amount_of(const json::value& amount) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  if (amount.is_number()) return amount.to_number<double>();
  // JSON has no literal for infinity, so the vectors spell it as text.
  if (amount == "Infinity") return kInfinity;
  if (amount == "-Infinity") return -kInfinity;
  return std::numeric_limits<double>::quiet_NaN();
}

TEST(AmountsTest, FormatRupeesMatchesSharedVectors) {
  const auto& cases = vectors().at("formatRupees").as_array();
  // An empty list would let the loop pass without checking anything.
  ASSERT_FALSE(cases.empty());
  for (const auto& entry : cases) {
    const auto& vector = entry.as_object();
    SCOPED_TRACE(json::serialize(vector.at("amount")));
    const double amount = amount_of(vector.at("amount"));
    EXPECT_EQ(format_rupees(amount), vector.at("withSymbol").as_string());
    EXPECT_EQ(format_rupees(amount, false), vector.at("withoutSymbol").as_string());
  }
}

TEST(AmountsTest, AmountInWordsMatchesSharedVectors) {
  const auto& cases = vectors().at("amountInWords").as_array();
  ASSERT_FALSE(cases.empty());
  for (const auto& entry : cases) {
    const auto& vector = entry.as_object();
    SCOPED_TRACE(json::serialize(vector.at("amount")));
    EXPECT_EQ(amount_in_words(amount_of(vector.at("amount"))), vector.at("words").as_string());
  }
}

// The largest double has 309 digits: grouping and wording must stay exact
// and well formed far beyond any integer type.
TEST(AmountsTest, LargestDoubleIsGroupedAndWordedWhole) {
  const double largest = std::numeric_limits<double>::max();  // 1.7976931348623157e308
  std::string digits = format_rupees(largest, false);
  // Groups of two, then a last group of three.
  EXPECT_TRUE(std::regex_match(digits, std::regex(R"(\d{1,2}(,\d\d)*,\d{3})"))) << digits;
  std::erase(digits, ',');
  EXPECT_EQ(digits.size(), 309u);
  // These are the leading digits of the value, so grouping lost none.
  EXPECT_EQ(digits.rfind("17976931348623157", 0), 0u);

  const std::string words = amount_in_words(largest);
  const std::regex known_word(
      "One|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Eleven|Twelve|Thirteen|Fourteen|Fifteen|"
      "Sixteen|Seventeen|Eighteen|Nineteen|Twenty|Thirty|Forty|Fifty|Sixty|Seventy|Eighty|Ninety|"
      "Hundred|Thousand|Lakh|Crore");
  // Guards the cut below, which relies on both ends.
  ASSERT_TRUE(words.starts_with("Rupees ") && words.ends_with(" Only")) << words;
  // Cuts 7 characters in front and 5 behind, 12 in all.
  std::istringstream inner(words.substr(7, words.size() - 12));
  for (std::string word; inner >> word;) EXPECT_TRUE(std::regex_match(word, known_word)) << word;
  // Reading word by word skips repeated spaces, so they are looked for separately.
  EXPECT_EQ(words.find("  "), std::string::npos);
}

}  // namespace
}  // namespace roomvale::documents::testing
