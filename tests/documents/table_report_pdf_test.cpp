#include "core/documents/table_report_pdf.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/documents/amounts.hpp"
#include "tests/documents/documents_test_support.hpp"

namespace roomvale::documents::testing {
namespace {

const std::string kLongNote =
    "Guest requested an early check-in, a sea-facing room on a high floor, extra pillows, "
    "airport pickup at dawn and a vegetarian breakfast served in the room every morning";

// A guest ledger of `count` rows; every seventh row carries a long note.
ExportTable guest_ledger(int count, std::size_t extra_columns = 0) {
  ExportTable table;
  table.columns = {"guestName", "roomNo", "checkInDate", "balance", "note"};
  for (std::size_t i = 0; i < extra_columns; ++i)
    table.columns.push_back("extra" + std::to_string(i));
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> row = {"Guest " + std::to_string(i + 1), std::to_string(101 + i % 20),
                                    "2026-03-0" + std::to_string(1 + i % 9),
                                    format_rupees(125000.0 * (i + 1)),
                                    i % 7 == 3 ? kLongNote : "—"};
    row.resize(table.columns.size(), "x");
    table.rows.push_back(std::move(row));
  }
  return table;
}

TableReport report_of(ExportTable table) {
  return TableReport{"Guest Ledger",
                     store::CompanyDetails{"Sea Breeze Residency", "12 Beach Road\nPuri",
                                           "+91 98765 43210", "21ABCDE1234F1Z5"},
                     "05 March 2026", std::move(table)};
}

fs::path write_pdf(const TempFolder& folder, const TableReport& report) {
  const fs::path path = folder.path() / "report.pdf";
  std::ofstream(path, std::ios::binary) << render_table_report_pdf(report);
  return path;
}

TEST(TableReportPdfTest, MultiPageReportPrintsHeadingRowsAndFeet) {
  TempFolder folder;
  const auto pdf = write_pdf(folder, report_of(guest_ledger(70)));
  const auto pages = pdf_page_texts(pdf);

  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page + 1);
    const std::string text = squeeze_spaces(pages[page]);
    std::smatch first_row;
    EXPECT_NE(text.find("Page " + std::to_string(page + 1) + " of 3 \u2022 Sea Breeze Residency"),
              std::string::npos)
        << text;
    // The column header row, labels made readable, opens the table on every
    // page (a label may wrap onto two lines, so look at its words).
    const std::string header = text.substr(
        0,
        std::regex_search(text, first_row, std::regex(R"(Guest \d)")) ? first_row.position(0) : 0);
    for (const char* word : {"Name", "Room", "Check In", "Date", "Balance", "Note"}) {
      EXPECT_NE(header.find(word), std::string::npos) << word;
    }
  }

  const std::string first = squeeze_spaces(pages[0]);
  EXPECT_NE(first.find("SEA BREEZE RESIDENCY"), std::string::npos);
  EXPECT_NE(first.find("Guest Ledger"), std::string::npos);
  EXPECT_NE(first.find("Generated: 05 March 2026"), std::string::npos);
  EXPECT_NE(first.find("Records: 70"), std::string::npos);
  EXPECT_NE(first.find("12 Beach Road, Puri \u2022 +91 98765 43210 \u2022 GSTN: 21ABCDE1234F1Z5"),
            std::string::npos);
  EXPECT_NE(first.find("\u20B91,25,000"), std::string::npos);
  EXPECT_EQ(squeeze_spaces(pages[1]).find("SEA BREEZE RESIDENCY"), std::string::npos);

  // Every row is printed once, in order, across the pages.
  std::string all;
  for (const auto& page : pages) all += page;
  std::size_t at = 0;
  for (int i = 1; i <= 70; ++i) {
    at = all.find("Guest " + std::to_string(i) + " ", at);
    ASSERT_NE(at, std::string::npos) << i;
  }
  EXPECT_NE(all.find("\u20B987,50,000"), std::string::npos);  // the last row's balance
}

TEST(TableReportPdfTest, LongTextWrapsWithinItsColumn) {
  TempFolder folder;
  const auto pages = pdf_page_texts(write_pdf(folder, report_of(guest_ledger(5))));
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages[0];
  const auto first_words = page.find("Guest requested");
  const auto last_words = page.find("every morning");
  ASSERT_NE(first_words, std::string::npos);
  ASSERT_NE(last_words, std::string::npos);
  // Wrapped: the note's start and end lie on different lines, and the whole
  // note survives.
  EXPECT_NE(page.substr(first_words, last_words - first_words).find('\n'), std::string::npos);
  for (const char* word : {"early check-in", "sea-facing", "airport", "vegetarian"}) {
    EXPECT_NE(squeeze_spaces(page).find(word), std::string::npos) << word;
  }
}

TEST(TableReportPdfTest, WideTablesTurnTheLandscapeWay) {
  TempFolder folder;
  EXPECT_EQ(pdf_page_size(write_pdf(folder, report_of(guest_ledger(3)))), "595.276 x 841.89");
  EXPECT_EQ(pdf_page_size(write_pdf(folder, report_of(guest_ledger(3, 6)))), "841.89 x 595.276");
}

TEST(TableReportPdfTest, ATextTallerThanAPageIsCutToFit) {
  ExportTable table;
  table.columns = {"room", "log"};
  std::string log;
  for (int i = 0; i < 2000; ++i) log += "entry" + std::to_string(i) + " ";
  table.rows = {{"101", "short"}, {"102", log}, {"103", "after"}};
  TempFolder folder;
  const auto pages = pdf_page_texts(write_pdf(folder, report_of(table)));
  // Uncut, the log would run over several pages and push the last row to a
  // page of its own; cut, it moves to the second page and ends there, with
  // room left for the last row.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_NE(squeeze_spaces(pages[0]).find("101 short"), std::string::npos);
  EXPECT_NE(pages[1].find("entry0 "), std::string::npos);
  EXPECT_NE(squeeze_spaces(pages[1]).find("103 after"), std::string::npos);
}

}  // namespace
}  // namespace roomvale::documents::testing
