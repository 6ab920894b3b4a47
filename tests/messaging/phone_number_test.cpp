#include "core/messaging/phone_number.hpp"

#include <gtest/gtest.h>

namespace roomvale::messaging {
namespace {

TEST(NormalisedPhone, KeepsDigitsAndPutsTheCodeBeforeTenDigitNumbers) {
  struct Case {
    const char* phone;
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"98765 43210", "91", "919876543210"},
      {"+91 98765 43210", "91", "919876543210"},
      {"044-2345678", "91", "910442345678"},     // ten digits once cleaned
      {"(080) 4123 4567", "91", "08041234567"},  // eleven digits: kept
      {"", "91", ""},
      {"not on file", "91", ""},
      {"2345678", "91", "2345678"},                   // neither the code nor ten digits
      {"0044 20 7946 0958", "91", "00442079460958"},  // kept as typed
      {"07911 123456", "44", "07911123456"},
      {"2025550143", "1", "12025550143"},
      // The code is looked for before the length: a ten-digit number that
      // begins with the code's digits is taken as already carrying it.
      {"91234 56789", "91", "9123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normalised_phone(c.phone, c.code), c.expected) << c.phone << " with " << c.code;
  }
}

}  // namespace
}  // namespace roomvale::messaging
