/*
 * Runs the export_table command through a registry, as a caller would, and inspects the files it
 * writes. The fixture registers the commands with a callback for the company details, and its
 * helper builds the arguments and makes the call. Successful exports are checked by their bytes or
 * by text taken from the PDF. Refused or failed ones are checked by the answer, and refusals also
 * by the absence of a file.
 */
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <fstream>

#include "core/documents/export_commands.hpp"
#include "tests/documents/documents_test_support.hpp"

namespace roomvale::documents::testing {
namespace {

namespace json = boost::json;

class ExportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback reads company_ when it is called, so a test can set the company after SetUp and
    // still have it used.
    add_document_commands(registry_, [this] { return company_; });
  }

  bridge::Answer export_table(const std::string& format, const fs::path& path,
                              const char* rows = R"([{"roomNo": "101", "rate": 2500}])",
                              const char* title = nullptr) {
    json::object args{{"format", format},
                      {"rows", json::parse(rows)},
                      {"baseName", "room_rates"},
                      {"path", path.string()}};
    // Without a title the key is left out entirely, which is how the tests reach the fallback to
    // the base name.
    if (title != nullptr) args["title"] = title;
    return registry_.call("export_table", args, bridge::kBoth);
  }

  bridge::Registry registry_;
  std::optional<store::CompanyDetails> company_;
  TempFolder folder_;
};

TEST_F(ExportCommandTest, CsvIsWrittenToTheChosenPath) {
  // The folder "new folder" does not exist yet, so the command has to create it. The space in its
  // name is deliberate cover too.
  const auto path = folder_.path() / "new folder" / "rates.csv";
  const auto answer = export_table("csv", path);
  ASSERT_TRUE(answer.ok) << answer.error;
  // Success carries no data; the written file is the whole outcome.
  EXPECT_TRUE(answer.result.is_null());
  EXPECT_EQ(read_file(path), "\xEF\xBB\xBFroomNo,rate\r\n101,2500");
}

TEST_F(ExportCommandTest, PdfTitleFallsBackToBaseNameAndCompanyToRoomvale) {
  const auto path = folder_.path() / "rates.pdf";
  const auto answer = export_table("pdf", path);
  ASSERT_TRUE(answer.ok) << answer.error;
  // rfind with position 0 can match only at the start, so this is a prefix test for the PDF
  // signature.
  ASSERT_EQ(read_file(path).rfind("%PDF-", 0), 0u);
  const auto pages = pdf_page_texts(path);
  ASSERT_EQ(pages.size(), 1u);
  const std::string text = squeeze_spaces(pages[0]);
  EXPECT_NE(text.find("ROOMVALE"), std::string::npos);
  // The base name room_rates is printed as a title with its underscore turned into a space.
  EXPECT_NE(text.find("room rates"), std::string::npos);
  EXPECT_NE(text.find("Page 1 of 1 \u2022 Roomvale"), std::string::npos);
}

TEST_F(ExportCommandTest, PdfHeadsWithTheStoredCompanyAndGivenTitle) {
  company_ = store::CompanyDetails{"Hill View Inn", "", "", ""};
  const auto path = folder_.path() / "rates.pdf";
  ASSERT_TRUE(export_table("pdf", path, R"([{"roomNo": "101"}])", "Room Rates 2026").ok);
  const std::string text = squeeze_spaces(pdf_page_texts(path).at(0));
  // The page heading is in capitals, while the footer keeps the company name as it was stored.
  EXPECT_NE(text.find("HILL VIEW INN"), std::string::npos);
  EXPECT_NE(text.find("Room Rates 2026"), std::string::npos);
  EXPECT_NE(text.find("Page 1 of 1 \u2022 Hill View Inn"), std::string::npos);
}

TEST_F(ExportCommandTest, RefusalsWriteNothing) {
  const struct {
    const char* format;
    const char* rows;
    const char* kind;
    const char* error;
  } cases[] = {
      {"csv", "[]", "invalid", "No data to export"},
      {"pdf", "[]", "invalid", "No data to export"},
      {"pdf", "[{}]", "invalid", "No data to export"},
      {"xlsx", R"([{"a": 1}])", "failed", "Unknown export format: xlsx"},
  };
  const auto path = folder_.path() / "out.file";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.rows);
    const auto envelope = export_table(c.format, path, c.rows).envelope();
    // Comparing the whole envelope also fails on an extra or missing key, such as a result sent
    // along with an error.
    EXPECT_EQ(envelope, (json::object{{"ok", false}, {"error", c.error}, {"kind", c.kind}}));
    // The cases share one path, so a file left by one case would also make the later cases fail.
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST_F(ExportCommandTest, StorageFailuresReachTheCaller) {
  // A plain file stands where the export needs a folder, so creating "sub" below it must fail
  // whoever runs the test.
  const auto blocker = folder_.path() / "file";
  // The unnamed stream is closed at the end of this statement, so the file is in place before the
  // export starts.
  std::ofstream(blocker) << "x";
  const auto answer = export_table("pdf", blocker / "sub" / "out.pdf");
  ASSERT_FALSE(answer.ok);
  EXPECT_EQ(answer.kind, ErrorKind::Failed);
  EXPECT_NE(answer.error.find("Cannot create directory"), std::string::npos) << answer.error;
}

}  // namespace
}  // namespace roomvale::documents::testing
