// Ledger groups and ledgers through their commands.
#include <gtest/gtest.h>

#include "tests/accounting/accounting_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

class ChartCommandsTest : public AccountingTest {
 protected:
  // The accountant may both view and edit finance. The permission test at the end signs in as
  // someone else after this has run.
  void SetUp() override {
    AccountingTest::SetUp();
    sign_in_as("accountant");
  }

  // Goes through the command rather than the store, so the name is normalised and the group
  // checked as for a real request. The id is generated, and callers need it to address the ledger
  // later.
  std::string create_ledger(const char* name, const char* group, double opening = 0) {
    const auto ledger =
        ok("ledger_create", {{"name", name}, {"groupId", group}, {"openingBalance", opening}});
    return std::string(ledger.at("id").as_string());
  }

  // Looks a row up by id because the list is sorted by name and its positions shift as ledgers are
  // added. A missing row records a failure and returns an empty object, so a following at() on it
  // throws instead of reading another ledger's values.
  json::object row_of(const json::array& rows, const std::string& id) {
    for (const auto& row : rows) {
      if (row.at("id").as_string() == id) return row.as_object();
    }
    ADD_FAILURE() << "no row " << id;
    return {};
  }
};

// Follows one group through its life: it is created, blocked from deletion while it holds a
// ledger, and removed once that ledger is gone.
TEST_F(ChartCommandsTest, GroupsAreCreatedCountedAndDeletedWhenEmpty) {
  // The padded lower-case name shows the normalising: the outer spaces go, the inner one stays,
  // and the letters become capitals.
  const auto group =
      ok("ledger_group_create", {{"name", "  banquet halls "}, {"nature", "Income"}});
  const std::string id(group.at("id").as_string());
  EXPECT_EQ(group, (json::object{{"id", id}, {"name", "BANQUET HALLS"}, {"nature", "Income"}}));

  const std::string ledger = create_ledger("hall a", id.c_str());
  auto groups = ok("ledger_groups_list").as_array();
  ASSERT_EQ(groups.size(), 12u);  // the eleven defaults, then the new one
  // The new group is appended, so it sits at index 11 behind the defaults. The list already
  // carries the text that a delete would be refused with, and the delete below must answer with
  // the same words.
  EXPECT_EQ(
      groups[11],
      (json::object{{"id", id},
                    {"name", "BANQUET HALLS"},
                    {"nature", "Income"},
                    {"ledgerCount", 1},
                    {"deleteRefusal", "Cannot delete: group still contains active ledgers"}}));
  EXPECT_EQ(groups[7].at("ledgerCount"), 3);  // Current Assets: cash, bank, tab A/R
  expect_unchanged_refusal("ledger_group_delete", {{"id", id}}, ErrorKind::Invalid,
                           "Cannot delete: group still contains active ledgers");

  // The ledger was the group's sole member. With it gone the refusal turns to null, the group can
  // be deleted, and the list is back to the eleven defaults.
  ok("ledger_delete", {{"id", ledger}, {"passkey", access::testing::kDefaultPasskey}});
  EXPECT_EQ(ok("ledger_groups_list").as_array()[11].at("deleteRefusal"), nullptr);
  EXPECT_EQ(ok("ledger_group_delete", {{"id", id}}), nullptr);
  EXPECT_EQ(ok("ledger_groups_list").as_array().size(), 11u);
}

// Each case breaks one rule and leaves its other arguments valid, so the text shows which check
// refused it. The nature is matched by exact case: "asset" is refused where "Asset" is accepted.
TEST_F(ChartCommandsTest, BadChartInputIsRefusedAndChangesNothing) {
  const struct {
    const char* command;
    json::object args;
    const char* text;
  } cases[] = {
      {"ledger_group_create", {{"name", "   "}, {"nature", "Asset"}}, "Group name is required"},
      {"ledger_group_create",
       {{"name", "X"}, {"nature", "asset"}},
       "Accounting nature must be Asset, Liability, Income, Expense or Equity"},
      {"ledger_group_delete", {{"id", "nope"}}, "This group no longer exists"},
      {"ledger_create",
       {{"name", ""}, {"groupId", "4"}, {"openingBalance", 0}},
       "Ledger name is required"},
      {"ledger_create",
       {{"name", "X"}, {"groupId", "nope"}, {"openingBalance", 0}},
       "Please select an existing parent group"},
      {"ledger_create",
       {{"name", "X"}, {"groupId", "4"}, {"openingBalance", -1}},
       "Opening balance must be a number of 0 or more"},
      {"ledger_update",
       {{"id", "nope"}, {"name", "X"}, {"groupId", "4"}},
       "This ledger no longer exists"},
      {"ledger_update",
       {{"id", "l3"}, {"name", "X"}, {"groupId", ""}},
       "Please select an existing parent group"},
      {"ledger_delete", {{"id", "nope"}}, "This ledger no longer exists"},
  };
  // The cases share one store, so a refused command that still wrote something would also disturb
  // the cases after it. The file comparison catches that at the command that did it.
  for (const auto& c : cases) {
    expect_unchanged_refusal(c.command, c.args, ErrorKind::Invalid, c.text);
  }
}

// The update carries no opening balance, so the 450 given at creation has to survive while the
// group moves from 3 to 4.
TEST_F(ChartCommandsTest, AnEditChangesOnlyNameAndGroup) {
  const std::string id = create_ledger("generator fuel", "3", 450);
  const auto edited = ok("ledger_update", {{"id", id}, {"name", "diesel"}, {"groupId", "4"}});
  EXPECT_EQ(
      edited,
      (json::object{{"id", id}, {"name", "DIESEL"}, {"groupId", "4"}, {"openingBalance", 450}}));
  // The system ledger keeps its description and its place.
  ok("ledger_update", {{"id", "l3"}, {"name", "Rooms"}, {"groupId", "6"}});
  // Read from the store because the listed rows carry no description. Ledger l3 must still be
  // third after its rename, and the created ledger still last, so an edit works in place and does
  // not remove and append.
  const auto stored = store_->read("ledgers").as_array();
  EXPECT_EQ(stored[2].at("name"), "ROOMS");
  EXPECT_EQ(stored[2].at("description"), "Income from room bookings");
  EXPECT_EQ(stored.back().at("id"), json::value(id));
}

// Covers the listing as a whole: order, group names, balances for a year, refusal texts and
// search, then the single-ledger balance for the same postings.
TEST_F(ChartCommandsTest, LedgersAreListedByNameWithTheirYearBalances) {
  const std::string banquet = create_ledger("banquet", "5");
  // Saved straight to the store because ledger_create refuses a group that does not exist, and
  // this test needs such an orphan. The orphan also has no opening balance, and cash in hand gets
  // 1000 to start from.
  store_->save("ledgers", [&] {
    auto ledgers = store_->read("ledgers").as_array();
    ledgers.push_back(json::object{{"id", "orphan"}, {"name", "Zed"}, {"groupId", "gone"}});
    ledgers[0].as_object()["openingBalance"] = 1000;
    return json::value(ledgers);
  }());
  // Postings a and b fall inside 2025-26, while c is dated 31 March 2025, one day before the year
  // starts. Both a and c credit l3, so its credit is 500 for the year and 550 over all postings.
  store_postings(R"([
    {"id":"a","date":"2026-03-01T10:00:00.000Z","ledgerId":"l3","amount":500,"isDebit":false,"paymentMode":"Cash","voucherNo":"RV-0001"},
    {"id":"b","date":"2026-03-02T10:00:00.000Z","ledgerId":"l7","amount":200,"isDebit":true,"paymentMode":"Cash","voucherNo":"PV-0001"},
    {"id":"c","date":"2025-03-31T10:00:00.000Z","ledgerId":"l3","amount":50,"isDebit":false,"paymentMode":"Cash","voucherNo":"RV-0002"}])");

  const auto rows = ok("ledgers_list", {{"yearId", "fy_2025"}, {"search", ""}}).as_array();
  std::vector<std::string> names;
  for (const auto& row : rows) names.emplace_back(row.at("name").as_string());
  // Upper and lower case sort together, which puts BANQUET between Bank Account and Cash in Hand.
  // The space in Bank Account sorts before the Q of BANQUET. Zed keeps its small letters because
  // it was saved without passing through the command.
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "Advance Received", "Bank Account", "BANQUET", "Cash in Hand", "Discount Allowed",
                "Food & Beverage Sales", "Restaurant Tab — A/R", "Restaurant Tax Payable",
                "Room Revenue", "Stock Consumption", "Sundry Debtors", "Zed"}));

  // No posting names l1, yet the cash payment mode moves it: the 500 received is a debit and the
  // 200 paid a credit, so 1000 + 500 - 200 gives 1300 on the debit side. These implied movements
  // do not count as its own history, which is why the refusal speaks of a system ledger.
  EXPECT_EQ(row_of(rows, "l1"),
            (json::object{
                {"id", "l1"},
                {"name", "Cash in Hand"},
                {"groupId", "8"},
                {"groupName", "Current Assets"},
                {"nature", "Asset"},
                {"openingBalance", 1000},
                {"balance",
                 {{"dr", 500},
                  {"cr", 200},
                  {"netBal", 1300},
                  {"opening", 1000},
                  {"nature", "Asset"},
                  {"side", "Dr"},
                  {"amount", 1300}}},
                {"deleteRefusal", "Cannot delete: system ledger is required by the application"}}));
  // Also a system ledger, but postings name it directly, and the history refusal comes first.
  EXPECT_EQ(row_of(rows, "l3").at("deleteRefusal"),
            "Cannot delete: ledger has active transaction history");
  // A ledger whose group is missing stays in the list with a dash for the group name, so it can
  // still be seen.
  EXPECT_EQ(row_of(rows, "orphan").at("groupName"), "—");
  EXPECT_EQ(row_of(rows, banquet).at("deleteRefusal"), nullptr);

  // "" and an unknown year take every posting; the search ignores case.
  for (const char* year : {"", "fy_1900"}) {
    EXPECT_EQ(ok("ledger_balance", {{"ledgerId", "l3"}, {"yearId", year}}).at("cr"), 550) << year;
  }
  EXPECT_EQ(ok("ledger_balance", {{"ledgerId", "l3"}, {"yearId", "fy_2025"}}).at("cr"), 500);
  // An unknown ledger is answered with zeros and the nature Asset; it is not an error.
  EXPECT_EQ(ok("ledger_balance", {{"ledgerId", "ghost"}, {"yearId", ""}}),
            (json::object{{"dr", 0},
                          {"cr", 0},
                          {"netBal", 0},
                          {"opening", 0},
                          {"nature", "Asset"},
                          {"side", "Dr"},
                          {"amount", 0}}));
  const auto found = ok("ledgers_list", {{"yearId", ""}, {"search", "ban"}}).as_array();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].at("name"), "Bank Account");
  EXPECT_EQ(found[1].at("name"), "BANQUET");
}

// The order of the checks decides which text the user sees, so each call below passes the earlier
// checks and fails at the next one.
TEST_F(ChartCommandsTest, LedgerDeletionChecksPostingsThenSystemLedgerThenPasskey) {
  const std::string fuel = create_ledger("fuel", "4");
  const std::string spare = create_ledger("spare", "4");
  // A posting outside the current year still blocks deletion.
  store_postings(("[{\"id\":\"old\",\"date\":\"2019-05-01T00:00:00.000Z\",\"ledgerId\":\"" + fuel +
                  "\",\"amount\":10,\"isDebit\":true,\"paymentMode\":\"Cash\"}]")
                     .c_str());
  // With the lock on, a deletion needs the passkey. The first two calls send the right one, so
  // their refusals must come from the ledger itself.
  lock(true);
  expect_unchanged_refusal("ledger_delete", {{"id", fuel}, {"passkey", "2468"}}, ErrorKind::Invalid,
                           "Cannot delete: ledger has active transaction history");
  // The stored posting is in cash and so moves l1 too, but it names the fuel ledger. The refusal
  // for l1 is therefore the system ledger one.
  expect_unchanged_refusal("ledger_delete", {{"id", "l1"}, {"passkey", "2468"}}, ErrorKind::Invalid,
                           "Cannot delete: system ledger is required by the application");
  // A missing passkey and a wrong one get the same answer, and its kind is Denied where the
  // ledger's own refusals are Invalid.
  expect_unchanged_refusal("ledger_delete", {{"id", spare}}, ErrorKind::Denied,
                           "Incorrect security passkey");
  expect_unchanged_refusal("ledger_delete", {{"id", spare}, {"passkey", "0000"}}, ErrorKind::Denied,
                           "Incorrect security passkey");
  EXPECT_EQ(ok("ledger_delete", {{"id", spare}, {"passkey", "2468"}}), nullptr);

  // With the lock off the same request goes through without a passkey.
  lock(false);
  const std::string other = create_ledger("other", "4");
  EXPECT_EQ(ok("ledger_delete", {{"id", other}}), nullptr);
  // What remains is the ten system ledgers and fuel, which its posting still protects.
  EXPECT_EQ(store_->read("ledgers").as_array().size(), 11u);
  EXPECT_TRUE(audit_entries().empty());  // chart changes write no audit entries
}

// The balances are kept between reads: every way the posting list changes
// must show in the next one.
TEST_F(ChartCommandsTest, BalancesAndRefusalsFollowEveryChangeOfThePostings) {
  const std::string fuel = create_ledger("fuel", "4");
  // Asks the command again on each use, so every check sees a fresh answer and not a row held by
  // the test.
  const auto fuel_row = [&] {
    return row_of(ok("ledgers_list", {{"yearId", ""}, {"search", "fuel"}}).as_array(), fuel);
  };
  // These reads come before the first posting on purpose. If their results were kept and not
  // renewed, the checks after the voucher would still see null and 0.
  EXPECT_EQ(fuel_row().at("deleteRefusal"), nullptr);
  EXPECT_EQ(ok("ledger_balance", {{"ledgerId", "l1"}, {"yearId", ""}}).at("cr"), 0);

  // A cash payment of 120 debits fuel and, through the payment mode, credits cash in hand by the
  // same 120. Both sides are checked below, one over all postings and the other within the year.
  ok("voucher_post", {{"voucherType", "Payment"},
                      {"ledgerId", fuel},
                      {"amount", 120},
                      {"isDebit", true},
                      {"paymentMode", "Cash"},
                      {"date", "2026-03-10"},
                      {"time", "09:00"},
                      {"narration", "Diesel"}});
  const auto posted = fuel_row();
  EXPECT_EQ(posted.at("balance").at("dr"), 120);
  EXPECT_EQ(posted.at("deleteRefusal"), "Cannot delete: ledger has active transaction history");
  EXPECT_EQ(ok("ledger_balance", {{"ledgerId", "l1"}, {"yearId", "fy_2025"}}).at("cr"), 120);
  expect_unchanged_refusal("ledger_delete", {{"id", fuel}, {"passkey", "2468"}}, ErrorKind::Invalid,
                           "Cannot delete: ledger has active transaction history");

  // This write goes to the store directly and not through a voucher command, so the kept balances
  // must notice it too. The debit falls back to 0 and the deletion refused a moment ago succeeds.
  store_postings("[]");  // another flow rewrites the list
  EXPECT_EQ(fuel_row().at("balance").at("dr"), 0);
  EXPECT_EQ(ok("ledger_balance", {{"ledgerId", "l1"}, {"yearId", ""}}).at("cr"), 0);
  EXPECT_EQ(ok("ledger_delete", {{"id", fuel}, {"passkey", "2468"}}), nullptr);
}

// Three roles mark the levels: the accountant set up earlier may change the chart, the manager may
// read it, and the receptionist may do neither.
TEST_F(ChartCommandsTest, ReadingNeedsViewFinanceAndChangingEditFinance) {
  sign_in_as("manager");
  EXPECT_TRUE(call("ledgers_list", {{"yearId", ""}, {"search", ""}}).ok);
  EXPECT_TRUE(call("ledger_groups_list").ok);
  for (const auto& [name, args] : std::vector<std::pair<std::string, json::object>>{
           {"ledger_group_create", {{"name", "X"}, {"nature", "Asset"}}},
           {"ledger_create", {{"name", "X"}, {"groupId", "4"}, {"openingBalance", 0}}},
           {"ledger_update", {{"id", "l3"}, {"name", "X"}, {"groupId", "4"}}},
           {"ledger_delete", {{"id", "l3"}}},
           {"ledger_group_delete", {{"id", "3"}}}}) {
    // Permission is checked ahead of the ledger rules: deleting the system ledger l3 would be
    // refused anyway, but the manager gets the permission text and the kind Denied.
    expect_unchanged_refusal(name, args, ErrorKind::Denied,
                             "You do not have permission to do this (edit_finance)");
  }
  sign_in_as("receptionist");
  EXPECT_EQ(refused("ledger_groups_list", {}, ErrorKind::Denied),
            "You do not have permission to do this (view_finance)");
}

}  // namespace
}  // namespace roomvale::accounting::testing
