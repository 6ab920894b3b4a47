/*
 * Checks the cost line that shows an advance on a document: its label, the sub-label made from
 * payment mode and booking date, and the flags that mark it as an adjustment. The month names
 * behind the date are checked on their own.
 */
#include "core/documents/advance_line.hpp"

#include <gtest/gtest.h>

#include "core/common/date_text.hpp"

namespace roomvale::documents::testing {
namespace {

TEST(AdvanceLineTest, SubLabelNamesTheModeInCapitalsAndTheBookingDay) {
  // An empty mode counts as CASH. A date that is empty or can't be read is dropped together with
  // the dot before it, so no separator is left hanging.
  const struct {
    const char* mode;
    const char* booking_date;
    const char* sub_label;
  } cases[] = {
      {"upi", "2026-03-05T10:30", "(UPI \u00B7 05 Mar 2026)"},
      {"Bank Transfer", "2026-09-21T23:59:00", "(BANK TRANSFER \u00B7 21 Sep 2026)"},
      {"", "2026-05-01T08:00", "(CASH \u00B7 01 May 2026)"},
      {"Card", "", "(CARD)"},
      {"", "not a date", "(CASH)"},
  };
  for (const auto& c : cases) {
    const CostLine line = advance_line(2500, c.mode, c.booking_date);
    EXPECT_EQ(line.sub_label, c.sub_label) << c.mode << " / " << c.booking_date;
  }
}

TEST(AdvanceLineTest, IsAnAdjustmentWithTheProducersLabel) {
  const CostLine usual = advance_line(2500, "Cash", "2026-03-05T10:30");
  EXPECT_EQ(usual.label, "Advance Payment Adjusted");
  EXPECT_EQ(usual.amount, 2500);
  EXPECT_TRUE(usual.is_adjustment);
  EXPECT_FALSE(usual.is_discount);
  // The default label gives way to one passed in.
  EXPECT_EQ(advance_line(2500, "Cash", "", kAdvanceCredited).label, "Advance Credited");
}

TEST(AdvanceLineTest, ShortDatesUseTheEnglishAbbreviations) {
  const char* expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Day 9 also shows the padding to "09".
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(short_date_text({2026, month, 9}),
              std::string("09 ") + expected[month - 1] + " 2026");
  }
}

}  // namespace
}  // namespace roomvale::documents::testing
