#include "host/utf8_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace roomvale::host {
namespace {

// Validity wherever the bytes fall against the eight-byte ASCII runs: at the
// start, inside a run, across a run's end, and in the short tail.
TEST(Utf8Text, ValidityDoesNotDependOnWhereTheBytesFall) {
  const std::string rupee = "\xE2\x82\xB9";  // ₹
  for (std::size_t lead = 0; lead <= 17; ++lead) {
    const std::string ascii(lead, 'a');
    EXPECT_TRUE(is_valid_utf8(ascii)) << lead;
    EXPECT_TRUE(is_valid_utf8(ascii + rupee + ascii)) << lead;
    EXPECT_FALSE(is_valid_utf8(ascii + "\xFF" + ascii)) << lead;
    EXPECT_FALSE(is_valid_utf8(ascii + "\xE2\x82")) << lead;              // cut short at the end
    EXPECT_FALSE(is_valid_utf8(ascii + "\xE2\x82" + ascii)) << lead;      // cut short inside
    EXPECT_FALSE(is_valid_utf8(ascii + "\xC0\xAF" + ascii)) << lead;      // overlong '/'
    EXPECT_FALSE(is_valid_utf8(ascii + "\xED\xA0\x80" + ascii)) << lead;  // a surrogate
  }
  EXPECT_EQ(utf8_lossy("ab\xFF"
                       "c"),
            "ab\xEF\xBF\xBD"
            "c");
}

}  // namespace
}  // namespace roomvale::host
