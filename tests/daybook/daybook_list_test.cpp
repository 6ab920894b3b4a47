// Which postings the day book lists for a period, in which order, and how a
// row and the totals read.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include "tests/daybook/daybook_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

class DayBookListTest : public DayBookTest {
 protected:
  // Two pairs sit minutes or days apart on either side of a period's end, built from local times
  // so that they fall there in whatever zone the tests run. The ledger id "gone" stands for no
  // existing ledger.
  void SetUp() override {
    DayBookTest::SetUp();
    // Around the local month and year boundaries, newest first as stored.
    const std::string list =
        "[" + entry("apr1", at_local(2026, 4, 1, 0, 5), "l3", 500, false, "Room 101 stay", "Cash") +
        "," + entry("mar31", at_local(2026, 3, 31, 23, 55), "l7", 120, true, "Gas refill", "Bank") +
        "," + entry("mar10", at_local(2026, 3, 10, 9, 0), "gone", 80, true, "Tea leaves", "Cash") +
        "," + entry("dec31", at_local(2025, 12, 31, 23, 59), "l3", 900, false, "", "Online") + "]";
    store_list("transactions", list.c_str());
  }

  // The debit flag decides the voucher type and the type, so they can't contradict each other. The
  // category is a bare "x" except for "gone", so a search can match the other rows only through
  // the narration or the ledger's name.
  static std::string entry(const char* id, const std::string& date, const char* ledger,
                           double amount, bool debit, const char* narration, const char* mode) {
    json::object posting{{"id", id},
                         {"date", date},
                         {"voucherType", debit ? "Payment" : "Receipt"},
                         {"ledgerId", ledger},
                         {"category", ledger == std::string("gone") ? "Old Pantry" : "x"},
                         {"amount", amount},
                         {"description", narration},
                         {"paymentMode", mode},
                         {"isDebit", debit},
                         {"type", debit ? "Expense" : "Income"}};
    return json::serialize(posting);
  }

  // Reduces the answer to its ids in listed order, so one comparison covers both the filter and
  // the sorting.
  std::vector<std::string> ids(const json::object& args) {
    std::vector<std::string> listed;
    const auto book = ok("daybook_list", args);
    for (const auto& row : book.at("rows").as_array())
      listed.emplace_back(row.at("id").as_string());
    return listed;
  }
};

TEST_F(DayBookListTest, PeriodSearchAndOrderChooseTheRows) {
  using Ids = std::vector<std::string>;
  // Month 0 means the whole year. A known yearId outranks year and month, which is why 1999 is
  // ignored, and a custom range outranks them too: it reaches back to dec31 although March 2026 is
  // asked for. "stock cons" finds mar31 only by its ledger's name. The amounts 80, 120 and 500
  // rise with the dates, so both ascending sorts give the same order.
  const struct {
    json::object args;
    Ids expected;
  } cases[] = {
      // A local month holds its last minute; the next month's first belongs to it.
      {{{"yearId", ""}, {"year", 2026}, {"month", 3}}, Ids{"mar31", "mar10"}},
      {{{"yearId", ""}, {"year", 2026}, {"month", 4}}, Ids{"apr1"}},
      {{{"yearId", ""}, {"year", 2026}, {"month", 0}}, Ids{"apr1", "mar31", "mar10"}},
      // A vanished year id is no year: the calendar filter holds.
      {{{"yearId", "fy_1990"}, {"year", 2025}, {"month", 0}}, Ids{"dec31"}},
      // The financial year takes every posting of its UTC days.
      {{{"yearId", "fy_2025"}, {"year", 1999}, {"month", 1}}, Ids{"mar31", "mar10", "dec31"}},
      // A custom range includes both local days whole.
      {{{"yearId", ""}, {"year", 2026}, {"month", 3}, {"from", "2025-12-31"}, {"to", "2026-03-10"}},
       Ids{"mar10", "dec31"}},
      // Search covers narration, category and the ledger's current name.
      {{{"yearId", ""}, {"year", 2026}, {"month", 0}, {"search", "ROOM"}}, Ids{"apr1"}},
      {{{"yearId", ""}, {"year", 2026}, {"month", 0}, {"search", "pantry"}}, Ids{"mar10"}},
      {{{"yearId", ""}, {"year", 2026}, {"month", 0}, {"search", "stock cons"}}, Ids{"mar31"}},
      {{{"yearId", ""},
        {"year", 2026},
        {"month", 0},
        {"sortColumn", "date"},
        {"sortDirection", "asc"}},
       Ids{"mar10", "mar31", "apr1"}},
      {{{"yearId", ""},
        {"year", 2026},
        {"month", 0},
        {"sortColumn", "amount"},
        {"sortDirection", "asc"}},
       Ids{"mar10", "mar31", "apr1"}},
      {{{"yearId", ""},
        {"year", 2026},
        {"month", 0},
        {"sortColumn", "amount"},
        {"sortDirection", "desc"}},
       Ids{"apr1", "mar31", "mar10"}},
  };
  // The arguments are printed on failure, as the cases have no names.
  for (const auto& c : cases) EXPECT_EQ(ids(c.args), c.expected) << json::serialize(c.args);

  // A month past 12 and a column that can't be sorted by are refused, not replaced by a default.
  refused("daybook_list", {{"yearId", ""}, {"year", 2026}, {"month", 13}}, ErrorKind::Invalid);
  refused("daybook_list", {{"yearId", ""}, {"year", 2026}, {"month", 1}, {"sortColumn", "ledger"}},
          ErrorKind::Invalid);
  // Comes last because the session stays with this role, which may not view the book.
  sign_in_as("receptionist");
  refused("daybook_list", {{"yearId", ""}, {"year", 2026}, {"month", 0}}, ErrorKind::Denied);
}

TEST_F(DayBookListTest, RowsShowTheLedgerSidesAndDetailsWithTotalsForThePeriod) {
  // The second posting is written by hand because entry() always fills in voucherType and isDebit,
  // which a legacy record lacks.
  store_list(
      "transactions",
      ("[" + entry("mar31", at_local(2026, 3, 31, 23, 55), "l7", 120.5, true, "", "Bank") + "," +
       R"({"id":"legacy","date":")" + at_local(2026, 3, 2, 8, 7) +
       R"(","type":"income","ledgerId":"gone","category":"Laundry","amount":40,"paymentMode":"card",
                                  "metadata":{"item":"Towel","quantity":2,"guestName":"Asha Rao","bookingId":"b9"}}])")
          .c_str());
  const auto book = ok("daybook_list", {{"yearId", ""}, {"year", 2026}, {"month", 3}}).as_object();
  EXPECT_EQ(book.at("totalsLabel"), "Totals for March 2026");
  // The legacy posting has no isDebit. Its type "income" puts its 40 on the credit side, and the
  // 120.5 is summed without rounding.
  EXPECT_EQ(book.at("totals"), (json::object{{"dr", 120.5}, {"cr", 40}}));
  const auto& rows = book.at("rows").as_array();
  // The rows are indexed next, so a wrong count has to end the test here.
  ASSERT_EQ(rows.size(), 2u);
  const auto& first = rows[0].as_object();
  EXPECT_EQ(first.at("day"), "31-03-2026");
  EXPECT_EQ(first.at("time"), "23:55");
  EXPECT_EQ(first.at("ledgerName"), "Stock Consumption");
  EXPECT_EQ(first.at("dr"), 120.5);
  // The side that doesn't apply is null, not 0, so the two can be told apart.
  EXPECT_TRUE(first.at("cr").is_null());
  // A legacy record reads the legacy way; a gone ledger shows its category.
  const auto& legacy = rows[1].as_object();
  // "income" is read as a Receipt and "card" as Bank. The stored record itself has neither word in
  // today's form.
  EXPECT_EQ(legacy.at("voucherType"), "Receipt");
  EXPECT_EQ(legacy.at("paymentMode"), "Bank");
  EXPECT_EQ(legacy.at("ledgerName"), "Laundry");
  EXPECT_EQ(legacy.at("cr"), 40);
  // The item and its quantity share one line. The booking id isn't listed among the details but
  // comes as a field of its own.
  EXPECT_EQ(legacy.at("details"), (json::array{"Item: Towel x 2", "Guest: Asha Rao"}));
  EXPECT_EQ(legacy.at("bookingId"), "b9");
  // A statement opens the same row by id.
  EXPECT_EQ(ok("voucher_get", {{"id", "legacy"}}), rows[1]);
  // An unknown id is refused with a message, not answered with an empty row.
  EXPECT_EQ(refused("voucher_get", {{"id", "nope"}}, ErrorKind::Invalid), "Entry not found");

  // The label follows the filter that took effect: the calendar year without a month, or the
  // financial year when its id is known, even though 2026 is sent along.
  EXPECT_EQ(ok("daybook_list", {{"yearId", ""}, {"year", 2026}, {"month", 0}}).at("totalsLabel"),
            "Totals for Year 2026");
  EXPECT_EQ(
      ok("daybook_list", {{"yearId", "fy_2025"}, {"year", 2026}, {"month", 0}}).at("totalsLabel"),
      "Totals for 2025-26");
  // A period without postings is a normal answer with no rows and both totals at 0.
  const auto empty = ok("daybook_list", {{"yearId", ""}, {"year", 2020}, {"month", 0}}).as_object();
  EXPECT_TRUE(empty.at("rows").as_array().empty());
  EXPECT_EQ(empty.at("totals"), (json::object{{"dr", 0}, {"cr", 0}}));
}

}  // namespace
}  // namespace roomvale::accounting::testing
