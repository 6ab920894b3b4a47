/*
 * Checks the layout arithmetic behind a printed table report without rendering a page. The column
 * count picks the page orientation and type sizes, raw column names become readable labels, and
 * those labels are weighed together with the cell values to share out the usable width. A separate
 * step raises columns that fall below a minimum at the expense of the others. The heading and
 * company texts are tried with missing and empty input alike.
 */
#include "core/documents/table_report_layout.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace roomvale::documents::testing {
namespace {

TEST(TableReportLayoutTest, PageAndTypeFollowColumnCount) {
  // The counts sit on both sides of each step: 6 columns still print portrait and 7 turn the page,
  // then 10 to 11 and 15 to 16 shrink the type again.
  const struct {
    std::size_t columns;
    bool landscape;
    double body, header, padding;
  } cases[] = {
      {1, false, 9, 8, 2},   {5, false, 9, 8, 2},   {6, false, 9, 8, 2},
      {7, true, 8, 7, 2},    {10, true, 8, 7, 2},   {11, true, 7, 6, 1.5},
      {15, true, 7, 6, 1.5}, {16, true, 6, 6, 1.5}, {40, true, 6, 6, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    const ReportPage page = report_page(c.columns);
    EXPECT_EQ(page.landscape, c.landscape);
    EXPECT_EQ(page.width_mm, c.landscape ? 297 : 210);
    EXPECT_EQ(page.height_mm, c.landscape ? 210 : 297);
    const ReportSizes sizes = report_sizes(c.columns);
    EXPECT_EQ(sizes.body_font_pt, c.body);
    EXPECT_EQ(sizes.header_font_pt, c.header);
    EXPECT_EQ(sizes.cell_padding_mm, c.padding);
  }
}

TEST(TableReportLayoutTest, ColumnLabelsSplitCamelCaseAndKeepWrittenWords) {
  // A space goes in before a capital that follows a small letter or a digit, so "floor2Rooms"
  // splits once, while a run of capitals such as "GSTN" stays whole.
  const struct {
    const char* name;
    const char* label;
  } cases[] = {
      {"typeId", "Type Id"},    {"checkInDate", "Check In Date"}, {"amount", "Amount"},
      {" roomNo ", "Room No"},  {"Guest Name", "Guest Name"},     {"GSTN", "GSTN"},
      {"Check-In", "Check-In"}, {"floor2Rooms", "Floor2 Rooms"},  {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(column_label(c.name), c.label);
  }
}

TEST(TableReportLayoutTest, ColumnWidthsShareTheUsableWidthByWeight) {
  ExportTable table;
  table.columns = {"id", "amount", "description", "guestName"};
  // At 70 characters this is well past the cap of 40; counted in full it would bring the total
  // weight to 90 instead of 60.
  const std::string long_text(70, 'x');
  table.rows = {
      {"1", "\u20B912,34,567", long_text, "Asha"},  // the amount is 10 characters, 12 bytes
      {"22", "\u20B95", "short", "Ravi"},
  };
  std::vector<std::string> labels;
  for (const auto& column : table.columns) labels.push_back(column_label(column));

  const double usable = 190;
  const auto widths = column_widths(table, labels, usable);
  // id: at least 4; amount: its longest value; description: values count up
  // to 40; guestName: its label "Guest Name" (0.6 × 10) outweighs "Asha".
  const double weights[] = {4, 10, 40, 6};
  const double total = 60;
  ASSERT_EQ(widths.size(), 4u);
  // For example, the id column gets 4 / 60 × 190, about 12.67.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(widths[i], weights[i] / total * usable) << i;
  EXPECT_DOUBLE_EQ(std::accumulate(widths.begin(), widths.end(), 0.0), usable);
}

TEST(TableReportLayoutTest, NarrowColumnsAreWidenedToTheirMinimum) {
  const struct {
    std::vector<double> widths, minimums, fitted;
  } cases[] = {
      {{30, 70}, {10, 10}, {30, 70}},  // wide enough already
      {{10, 50, 40}, {20, 5, 5}, {20, 80.0 * 50 / 90, 80.0 * 40 / 90}},
      {{10, 20, 70}, {30, 19, 0}, {30, 19, 51}},  // widening the first squeezes the second
      {{10, 10}, {15, 15}, {10, 10}},             // cannot fit: left as they were
  };
  // In the third case, raising the first column to 30 leaves 70 to share 20:70, which gives the
  // second about 15.6. That is below its 19, so it is pinned too and the last column takes the
  // remaining 51. One pass over the columns would miss this.
  for (const auto& c : cases) {
    const auto fitted = widen_to_minimums(c.widths, c.minimums);
    ASSERT_EQ(fitted.size(), c.fitted.size());
    for (std::size_t i = 0; i < fitted.size(); ++i) EXPECT_NEAR(fitted[i], c.fitted[i], 1e-9) << i;
  }
}

TEST(TableReportLayoutTest, HeadingTexts) {
  EXPECT_EQ(report_title(std::string("Guest Ledger"), "guest_ledger"), "Guest Ledger");
  EXPECT_EQ(report_title(std::nullopt, "booking_history_march"), "booking history march");
  // An empty title counts as no title, so the file name is used here too.
  EXPECT_EQ(report_title(std::string(), "room_list"), "room list");

  EXPECT_EQ(report_date_text({2026, 3, 5}), "05 March 2026");
  EXPECT_EQ(report_date_text({2025, 12, 31}), "31 December 2025");

  EXPECT_EQ(report_company_name(std::nullopt), "Roomvale");
  EXPECT_EQ(report_company_name(store::CompanyDetails{}), "Roomvale");
  EXPECT_EQ(report_company_name(store::CompanyDetails{"Sea Breeze", "", "", ""}), "Sea Breeze");

  // The CR LF pair in the address must become a single ", ", not two.
  EXPECT_EQ(company_info_line(store::CompanyDetails{"Sea Breeze", "12 Beach Road\r\nPuri",
                                                    "+91 98765 43210", "21ABCDE1234F1Z5"}),
            "12 Beach Road, Puri  \u2022  +91 98765 43210  \u2022  GSTN: 21ABCDE1234F1Z5");
  EXPECT_EQ(company_info_line(store::CompanyDetails{"Sea Breeze", "", "", "21ABCDE1234F1Z5"}),
            "GSTN: 21ABCDE1234F1Z5");
  EXPECT_EQ(company_info_line(std::nullopt), "");
}

}  // namespace
}  // namespace roomvale::documents::testing
