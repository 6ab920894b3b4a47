/*
 * Pins the CSV export from single cells up to whole files. Cell cases check the formula guard and
 * the quoting by themselves. The file test then sends parsed JSON rows through
 * export_table_from_rows and csv_file_text and compares every byte. The last test covers row lists
 * that the table builder refuses before text is made.
 */
#include "core/documents/csv_export.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/common/command_error.hpp"
#include "core/documents/export_table.hpp"

namespace roomvale::documents::testing {
namespace {

namespace json = boost::json;

// The guard's apostrophe goes in first and the quoting wraps the result, so =HYPERLINK("x")
// becomes '=HYPERLINK("x") and then gets outer quotes and doubled inner ones. A leading tab is
// guarded but needs no quotes.
TEST(CsvExportTest, CellsAreGuardedAgainstFormulasAndQuoted) {
  const struct {
    std::string value, cell;
  } cases[] = {
      {"plain text", "plain text"},
      {"", ""},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"+919876543210", "'+919876543210"},
      {"-5", "'-5"},
      {"@handle", "'@handle"},
      {"\tindent", "'\tindent"},
      {"\rreturn", "\"'\rreturn\""},  // guarded, then quoted for the carriage return
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"Room 101, Deluxe", "\"Room 101, Deluxe\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line one\nline two", "\"line one\nline two\""},
      {"check-in", "check-in"},  // only a leading sign counts
      {"\u20B91,500", "\"\u20B91,500\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(csv_cell(c.value), c.cell);
  }
}

TEST(CsvExportTest, FileHasByteOrderMarkHeaderAndCrLfLines) {
  // Columns come from the first row only: a later row's extra field is left
  // out and its missing fields are empty.
  const auto rows = json::parse(R"([
    {"guestName": "Asha", "balance": -5, "paid": true, "note": null},
    {"guestName": "Ravi, K", "balance": 1500.5, "room": "101"},
    {"guestName": "=cmd", "balance": 0, "paid": false, "note": "two\nlines"}
  ])")
                        .as_array();
  // The guard also applies to JSON numbers, so -5 is written as '-5. Records are separated by CRLF
  // with none after the last, while a line feed inside a quoted cell stays a bare LF.
  EXPECT_EQ(csv_file_text(export_table_from_rows(rows)),
            "\xEF\xBB\xBF"
            "guestName,balance,paid,note\r\n"
            "Asha,'-5,true,\r\n"
            "\"Ravi, K\",1500.5,,\r\n"
            "'=cmd,0,false,\"two\nlines\"");
}

TEST(CsvExportTest, RowsThatCannotBeExportedAreRefused) {
  const struct {
    const char* rows;
    ErrorKind kind;
    const char* text;
  } cases[] = {
      {"[]", ErrorKind::Invalid, "No data to export"},
      {"[{}]", ErrorKind::Invalid, "No data to export"},
      {R"([{"a": 1}, 7])", ErrorKind::Failed, "Every exported row must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    try {
      // The parsed value is a temporary that lives until the end of this statement, which is long
      // enough for the call.
      export_table_from_rows(json::parse(c.rows).as_array());
      ADD_FAILURE() << "no error";
    } catch (const CommandError& e) {
      // An empty list and a first row without fields are Invalid, but a row that is not an object
      // is Failed, so the kind matters as well as the text.
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_STREQ(e.what(), c.text);
    }
  }
}

}  // namespace
}  // namespace roomvale::documents::testing
