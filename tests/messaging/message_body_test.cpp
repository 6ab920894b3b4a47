/*
 * Checks the plain text sent with a shared document and the amount format inside it. Whole bodies
 * are compared first, with and without the optional parts, then only the heading for each kind,
 * then the total formatter by itself. The body prints its total in the same grouped style that the
 * last test covers in detail.
 */
#include "core/messaging/message_body.hpp"

#include <gtest/gtest.h>

namespace roomvale::messaging {
namespace {

TEST(MessageBody, ListsTheDocumentLineByLine) {
  const MessageDetails details{"food_order", "260314-HSBP-0042-R",
                               "Asha Menon", 1234.5,
                               "UPI",        {"Masala Dosa × 2", "Filter Coffee × 2"}};
  EXPECT_EQ(message_body(details),
            "Roomvale — Food Bill\n"
            "Ref: 260314-HSBP-0042-R\n"
            "Guest: Asha Menon\n"
            "Masala Dosa × 2\n"
            "Filter Coffee × 2\n"
            "Total: ₹1,234.5\n"
            "Paid via: UPI\n"
            "Thank you for your visit.");
}

TEST(MessageBody, LeavesOutWhatIsNotGiven) {
  // An empty payment mode and an empty list of lines leave no blank rows behind. The total 150000
  // shows Indian grouping, 1,50,000.
  EXPECT_EQ(message_body({"advance", "A-7", "Ravi", 150000, "", {}}),
            "Roomvale — Advance Receipt\nRef: A-7\nGuest: Ravi\nTotal: ₹1,50,000\n"
            "Thank you for your visit.");
}

TEST(MessageBody, NamesEachKindOfDocument) {
  // Kinds match exactly, including case: "Invoice" gets the general Receipt heading, just as "kot"
  // and the empty kind do.
  const std::pair<const char*, const char*> cases[] = {
      {"invoice", "Roomvale — Invoice"},
      {"registration", "Roomvale — Registration"},
      {"advance", "Roomvale — Advance Receipt"},
      {"food_order", "Roomvale — Food Bill"},
      {"tab_statement", "Roomvale — Restaurant Tab"},
      {"kot", "Roomvale — Receipt"},
      {"", "Roomvale — Receipt"},
      {"Invoice", "Roomvale — Receipt"},
  };
  for (const auto& [kind, first_line] : cases) {
    const std::string body = message_body({kind, "R", "G", 0, "", {}});
    EXPECT_EQ(body.substr(0, body.find('\n')), first_line) << kind;
  }
}

TEST(MessageTotalText, GroupsTheIndianWayAndShowsPaiseOnlyWhenThereAreAny) {
  // The last three digits form one group and those before them go in pairs, so 123456 reads
  // 1,23,456. Trailing zeros of the paise are dropped, and -0.004 rounds to zero and must lose its
  // minus sign.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {123456, "1,23,456"},
      {10000000, "1,00,00,000"},
      {1234.5, "1,234.5"},
      {1234.50, "1,234.5"},
      {99.99, "99.99"},
      {1234.567, "1,234.57"},
      {1.005, "1.01"},     // rounded as written, not as stored in binary
      {0.125, "0.13"},     // halves away from zero
      {999.996, "1,000"},  // the rounding carries into the rupees
      {99999.999, "1,00,000"},
      {0.001, "0"},
      {-2500, "-2,500"},
      {-0.004, "0"},
  };
  for (const auto& [total, expected] : cases) {
    EXPECT_EQ(message_total_text(total), expected) << total;
  }
}

}  // namespace
}  // namespace roomvale::messaging
