// Financial years through their commands.
#include <gtest/gtest.h>

#include "tests/accounting/accounting_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

class FiscalYearCommandsTest : public AccountingTest {
 protected:
  // Changing years needs manage_settings, which the accountant does not have, so these tests sign
  // in as the administrator.
  void SetUp() override {
    AccountingTest::SetUp();
    sign_in_as_admin();
  }
};

// Adds a second year, makes it current and then deletes the first, which works in that order
// because the current year cannot be deleted.
TEST_F(FiscalYearCommandsTest, YearsAreAddedMadeCurrentAndDeleted) {
  const auto years = ok("fiscal_years_list").as_array();
  ASSERT_EQ(years.size(), 1u);
  EXPECT_EQ(years[0].at("id"), "fy_2025");
  EXPECT_EQ(years[0].at("isCurrent"), true);

  // The suggested label is passed on unchanged to the create call, as a form would do.
  const auto label =
      ok("fiscal_year_label", {{"startDate", "2026-04-01"}, {"endDate", "2027-03-31"}});
  const auto added = ok("fiscal_year_create",
                        {{"startDate", "2026-04-01"}, {"endDate", "2027-03-31"}, {"label", label}});
  const std::string id(added.at("id").as_string());
  // The id is the start year plus a generated ending, so the test can fix the prefix alone. A find
  // at position 0 means the id begins with it.
  EXPECT_EQ(id.rfind("fy_2026_", 0), 0u) << id;
  EXPECT_EQ(added, (json::object{{"id", id},
                                 {"label", "2026-27"},
                                 {"startDate", "2026-04-01"},
                                 {"endDate", "2027-03-31"},
                                 {"isCurrent", false}}));

  // The answer is the whole list, because two years change at once: the new one becomes current
  // and fy_2025 stops being so. Reading the list again must give the same, which shows the change
  // was kept.
  const auto after = ok("fiscal_year_set_current", {{"id", id}}).as_array();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].at("isCurrent"), false);
  EXPECT_EQ(after[1].at("isCurrent"), true);
  EXPECT_EQ(ok("fiscal_years_list"), after);

  // The roles have swapped: the added year is now protected, and the default one can go.
  expect_unchanged_refusal("fiscal_year_delete", {{"id", id}}, ErrorKind::Invalid,
                           "Cannot delete the active financial year");
  EXPECT_EQ(ok("fiscal_year_delete", {{"id", "fy_2025"}}), nullptr);
  EXPECT_EQ(ok("fiscal_years_list").as_array().size(), 1u);
  EXPECT_TRUE(audit_entries().empty());
}

// The store holds just the current year fy_2025 here, so each case fails on its own input. Blank
// text counts as missing, and a date in another layout gets its own message.
TEST_F(FiscalYearCommandsTest, BadYearInputIsRefusedAndChangesNothing) {
  const struct {
    const char* command;
    json::object args;
    ErrorKind kind;
    const char* text;
  } cases[] = {
      {"fiscal_year_create",
       {{"startDate", "2026-04-01"}, {"endDate", "2027-03-31"}, {"label", " "}},
       ErrorKind::Invalid,
       "Start date, end date and label are all required"},
      {"fiscal_year_create",
       {{"startDate", ""}, {"endDate", "2027-03-31"}, {"label", "x"}},
       ErrorKind::Invalid,
       "Start date, end date and label are all required"},
      {"fiscal_year_create",
       {{"startDate", "01/04/2026"}, {"endDate", "2027-03-31"}, {"label", "x"}},
       ErrorKind::Invalid,
       "Dates must be given as yyyy-MM-dd"},
      // An unknown id would leave no year current.
      {"fiscal_year_set_current",
       {{"id", "fy_1900"}},
       ErrorKind::Invalid,
       "This financial year no longer exists"},
      {"fiscal_year_delete",
       {{"id", "fy_1900"}},
       ErrorKind::Invalid,
       "This financial year no longer exists"},
      {"fiscal_year_delete",
       {{"id", "fy_2025"}},
       ErrorKind::Invalid,
       "Cannot delete the active financial year"},
  };
  for (const auto& c : cases) expect_unchanged_refusal(c.command, c.args, c.kind, c.text);

  // The id is valid and the year exists, so the refusal can come from the permission alone.
  // Listing the years stays open to the accountant.
  sign_in_as("accountant");
  expect_unchanged_refusal("fiscal_year_set_current", {{"id", "fy_2025"}}, ErrorKind::Denied,
                           "You do not have permission to do this (manage_settings)");
  EXPECT_TRUE(call("fiscal_years_list").ok);
}

}  // namespace
}  // namespace roomvale::accounting::testing
