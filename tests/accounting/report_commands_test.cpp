// The finance reports, ledger statements and the Pay Later guests' balances
// over small hand-worked books.
#include "core/accounting/report_commands.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/accounting/debtor_outstanding.hpp"
#include "core/accounting/report_figures.hpp"
#include "tests/accounting/accounting_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

// Checks report figures, ledger statements and Pay Later settlement against books small enough to
// add up by hand. The fixture registers the report commands over the test store, and its tests
// change ledgers, store postings, call commands by name and compare the JSON that comes back.
// Order matters within a test: the signed-in role decides which commands are let through, and a
// settlement changes the book that the next read or settlement sees. The wording of the imbalance
// warning is tested apart, by calling its function directly.
class ReportCommandsTest : public AccountingTest {
 protected:
  void SetUp() override {
    AccountingTest::SetUp();
    // The accessors dereference the fixture's pointers when they are called, so a command works on
    // whatever object the fixture holds at that moment.
    add_finance_report_commands(registry_,
                                {[this]() -> store::DataStore& { return *store_; },
                                 [this]() -> store::AuditLogger& { return *audit_; },
                                 [this]() -> access::SecurityPasskey& { return *passkey_; }});
    // Settling a guest's balance needs edit_finance, which the manager role lacks, so the tests
    // start as accountant and change role just where permissions are the subject.
    sign_in_as("accountant");
  }

  // Merges the given fields into the ledger with this id, or appends a new ledger when none has
  // it. Merging leaves the other members alone: giving l1 just an openingBalance keeps the name
  // and group that the expected reports rely on.
  void set_ledger(const std::string& id, json::object fields) {
    auto ledgers = store_->read("ledgers").as_array();
    bool found = false;
    for (auto& entry : ledgers) {
      auto& ledger = entry.as_object();
      if (ledger.at("id") != json::value(id)) continue;
      for (auto& [k, v] : fields) ledger[k] = v;
      found = true;
    }
    if (!found) {
      fields["id"] = id;
      ledgers.push_back(fields);
    }
    store_->save("ledgers", ledgers);
  }

  json::object get(const std::string& name, json::object args) {
    return ok(name, args).as_object();
  }
};

// Comparing serialized text is stricter than comparing values: Boost.JSON treats objects with the
// same members in another order as equal, while the text also fixes that order. Whole amounts must
// come back as integers too, since a double is written in exponent form.
std::string text(const json::value& value) { return json::serialize(value); }

// Opening cash 1000; a cash room receipt and a cash discount inside the year
// (the latter at 20:00 UTC on its last day), a one-sided journal to an
// expense, and a receipt ten minutes into the next year.
constexpr const char* kYearBook = R"([
  {"id":"next","date":"2026-04-01T00:10:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3","amount":999,"paymentMode":"Cash","isDebit":false},
  {"id":"disc","date":"2026-03-31T20:00:00.000Z","voucherType":"Payment","type":"Expense","ledgerId":"l6","amount":200,"paymentMode":"Cash","isDebit":true},
  {"id":"jv","date":"2026-02-01T09:00:00.000Z","voucherType":"Journal","type":"Expense","ledgerId":"l7","amount":700,"paymentMode":"Journal","isDebit":true},
  {"id":"room","date":"2026-01-10T10:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3","amount":3000,"paymentMode":"Cash","isDebit":false}])";

// "disc" must fall inside the year although a clock four or more hours ahead of UTC already shows
// 1 April at that moment, and "next", ten minutes past midnight UTC, must fall outside.
TEST_F(ReportCommandsTest, TrialBalanceProfitAndSheetOfAYear) {
  set_ledger("l1", {{"openingBalance", 1000}});
  store_postings(kYearBook);

  // Cash gets its side of each cash posting through the payment mode: 1000 + 3000 - 200 = 3800
  // debit. The journal has no such second side, so debits come to 3800 + 200 + 700 = 4700 against
  // credits of 3000 + 1000 = 4000, and the totals are reported unequal.
  EXPECT_EQ(text(get("trial_balance_get", {{"yearId", "fy_2025"}})), text(json::parse(R"({"rows":[
              {"ledgerId":"l1","name":"Cash in Hand","dr":3800,"cr":0},
              {"ledgerId":"l3","name":"Room Revenue","dr":0,"cr":3000},
              {"ledgerId":"l6","name":"Discount Allowed","dr":200,"cr":0},
              {"ledgerId":"l7","name":"Stock Consumption","dr":700,"cr":0},
              {"ledgerId":null,"name":"Opening Balance Equity","dr":0,"cr":1000}],
              "totals":{"dr":4700,"cr":4000}})")));

  const auto pl = get("profit_loss_get", {{"yearId", "fy_2025"}});
  EXPECT_EQ(text(pl.at("revenue")), "3000");
  EXPECT_EQ(text(pl.at("expenditure")), "900");
  EXPECT_EQ(text(pl.at("result")), "2100");
  EXPECT_EQ(pl.at("label"), "Net Profit");
  EXPECT_EQ(text(pl.at("expenseGroups")), text(json::parse(R"([
              {"groupId":"3","name":"Direct Expenses","amount":0,"ledgers":[]},
              {"groupId":"4","name":"Indirect Expenses","amount":900,"ledgers":[
                {"ledgerId":"l6","name":"Discount Allowed","amount":200},
                {"ledgerId":"l7","name":"Stock Consumption","amount":700}]}])")));

  // The unmatched journal leaves assets 700 above liabilities; the gap is
  // the same over all time, where the next year's receipt joins both sides.
  for (const char* year : {"fy_2025", "", "fy_gone"}) {
    SCOPED_TRACE(year);
    const auto sheet = get("balance_sheet_get", {{"yearId", year}});
    // An empty year id and one that matches no year both give the all-time figures, not an error.
    const bool whole = std::string(year) != "fy_2025";
    // All time adds the 999 receipt to cash, 3800 + 999 = 4799, and to the profit, 2100 + 999 =
    // 3099.
    EXPECT_EQ(text(sheet.at("totalAssets")), whole ? "4799" : "3800");
    EXPECT_EQ(text(sheet.at("profitLoss")), whole ? "3099" : "2100");
    EXPECT_EQ(text(sheet.at("openingBalanceEquity")), "1000");
    // Liabilities here are the opening equity plus the profit: 1000 + 2100 = 3100 for the year and
    // 1000 + 3099 = 4099 over all time, so assets are 700 higher both times.
    EXPECT_EQ(text(sheet.at("totalLiabilities")), whole ? "4099" : "3100");
    EXPECT_EQ(sheet.at("outOfSync"), true);
    // The balance audit names the one-sided journal as the cause.
    EXPECT_EQ(sheet.at("warning"), "Difference of ₹700.00 detected. Audit found 1 possible cause.");
    EXPECT_EQ(sheet.at("liabilityGroups").as_array().size(), 3u);  // every group, even at 0
    EXPECT_EQ(sheet.at("assetGroups").as_array().size(), 4u);
  }
}

TEST_F(ReportCommandsTest, OpeningBalancesAloneKeepTheSheetInBalance) {
  // A ledger whose group is gone counts as an asset; the sheet shows it
  // under "—" instead of dropping it and reporting a gap it cannot show.
  set_ledger("l1", {{"openingBalance", 5000}});
  set_ledger("x", {{"name", "OLD SAFE"}, {"groupId", "gone"}, {"openingBalance", 250}});

  // With no postings the rows are the two openings, and the equity row is the credit that offsets
  // them: 5000 + 250 = 5250.
  EXPECT_EQ(text(get("trial_balance_get", {{"yearId", ""}}).at("rows")), text(json::parse(R"([
              {"ledgerId":"l1","name":"Cash in Hand","dr":5000,"cr":0},
              {"ledgerId":"x","name":"OLD SAFE","dr":250,"cr":0},
              {"ledgerId":null,"name":"Opening Balance Equity","dr":0,"cr":5250}])")));

  const auto sheet = get("balance_sheet_get", {{"yearId", ""}});
  EXPECT_EQ(text(sheet.at("assetGroups").as_array().back()),
            text(json::parse(R"({"groupId":null,"name":"—","amount":250,
              "ledgers":[{"ledgerId":"x","name":"OLD SAFE","amount":250}]})")));
  EXPECT_EQ(text(sheet.at("totalAssets")), "5250");
  EXPECT_EQ(text(sheet.at("totalLiabilities")), "5250");
  EXPECT_EQ(sheet.at("outOfSync"), false);
  EXPECT_TRUE(sheet.at("warning").is_null());
}

// The gap is assets minus liabilities, so its sign shows which side is larger: 0 against 700 gives
// -700.00. A gap of exactly 1 or of 0.4 gives no warning even with causes found, while 1.50 does.
// The first case checks that floating-point residue does not reach the text, and the cause counts
// 0, 1 and 2 each pick a different ending.
TEST(OutOfSyncWarning, ShowsTheGapWithTwoDecimalsBeyondOneRupee) {
  struct Case {
    double assets, liabilities;
    std::size_t causes;
    const char* warning;  // null: no warning
  };
  for (const auto& c : std::vector<Case>{
           {700.0000000000005, 0, 0,
            "Difference of ₹700.00 detected. No obvious cause detected — manual review "
            "recommended."},
           {0, 700, 1, "Difference of ₹-700.00 detected. Audit found 1 possible cause."},
           {1000, 998.5, 2, "Difference of ₹1.50 detected. Audit found 2 possible causes."},
           {1000, 999, 3, nullptr},
           {1000, 1000.4, 3, nullptr}}) {
    const auto warning = out_of_sync_warning(c.assets, c.liabilities, c.causes);
    if (c.warning == nullptr) {
      // GoogleTest evaluates the streamed part when the check fails, which here means that warning
      // holds a text, so an empty optional is not dereferenced.
      EXPECT_FALSE(warning) << *warning;
    } else {
      EXPECT_EQ(warning.value_or("none"), c.warning);
    }
  }
}

// Opening cash 1000; a room receipt and an expense paid in cash reach the
// cash ledger through their mode; a posting made on cash itself counts once;
// a journal credit does not reach it.
constexpr const char* kCashBook = R"([
  {"id":"d","date":"2026-01-08T12:00:00.000Z","voucherType":"Journal","ledgerId":"l3","amount":50,"paymentMode":"Journal","isDebit":false,"description":"Adjust"},
  {"id":"c","date":"2026-01-07T12:00:00.000Z","voucherType":"Receipt","ledgerId":"l1","amount":100,"paymentMode":"Cash","isDebit":true,"description":"Float"},
  {"id":"b","date":"2026-01-06T12:00:00.000Z","voucherType":"Payment","voucherNo":"PV-0001","ledgerId":"l7","amount":200,"paymentMode":"Cash","isDebit":true,"description":"Gas"},
  {"id":"a","date":"2026-01-05T12:00:00.000Z","voucherType":"Receipt","voucherNo":"RV-0001","ledgerId":"l3","amount":500,"paymentMode":"Cash","isDebit":false,"description":"Room 101"}])";

// The book is stored newest first, but the statement runs oldest first, because each balance
// builds on the one before: 1000 + 500 = 1500, 1500 - 200 = 1300, 1300 + 100 = 1400.
TEST_F(ReportCommandsTest, StatementRunsTheBalanceOverEveryRowAndSearchKeepsIt) {
  set_ledger("l1", {{"openingBalance", 1000}});
  store_postings(kCashBook);

  const auto all =
      get("ledger_statement_get", {{"ledgerId", "l1"}, {"yearId", "fy_2025"}, {"search", ""}});
  EXPECT_EQ(text(all.at("ledger")),
            R"({"id":"l1","name":"Cash in Hand","groupName":"Current Assets","nature":"Asset"})");
  EXPECT_EQ(text(all.at("opening")), R"({"dr":1000,"cr":null})");
  // Postings a and b reach cash through their mode, so their particulars name the ledger they were
  // posted on and their side flips: a is a credit on Room Revenue and a debit of 500 here. Posting
  // c is on cash itself, keeps its side and shows the mode.
  EXPECT_EQ(text(all.at("rows")), text(json::parse(R"([
    {"id":"a","date":"2026-01-05T12:00:00.000Z","voucherType":"Receipt","voucherNo":"RV-0001","particulars":"Receipt | Room Revenue","narration":"Room 101","dr":500,"cr":null,"balance":1500},
    {"id":"b","date":"2026-01-06T12:00:00.000Z","voucherType":"Payment","voucherNo":"PV-0001","particulars":"Payment | Stock Consumption","narration":"Gas","dr":null,"cr":200,"balance":1300},
    {"id":"c","date":"2026-01-07T12:00:00.000Z","voucherType":"Receipt","voucherNo":null,"particulars":"Receipt | Cash","narration":"Float","dr":100,"cr":null,"balance":1400}])")));
  // The totals leave out the opening balance: 500 + 100 = 600 debit and 200 credit. The closing
  // amount brings it in: 1000 + 600 - 200 = 1400.
  EXPECT_EQ(text(all.at("totals")), R"({"dr":600,"cr":200})");
  EXPECT_EQ(text(all.at("closing")), R"({"amount":1400,"side":"Dr"})");

  struct Case {
    const char* search;
    std::vector<std::string> ids;
    const char* totals;
  };
  // The search ignores case and covers several columns: "gas" is in the narration, "ROOM REV" in
  // the particulars, and "07 Jan 2026" matches the date in a display form, not as stored. A side
  // without matches totals 0, unlike the null on a row's empty side.
  for (const auto& c : std::vector<Case>{{"gas", {"b"}, R"({"dr":0,"cr":200})"},
                                         {"ROOM REV", {"a"}, R"({"dr":500,"cr":0})"},
                                         {"07 Jan 2026", {"c"}, R"({"dr":100,"cr":0})"},
                                         {"500", {"a"}, R"({"dr":500,"cr":0})"},
                                         {"nothing like it", {}, R"({"dr":0,"cr":0})"}}) {
    SCOPED_TRACE(c.search);
    const auto found = get("ledger_statement_get",
                           {{"ledgerId", "l1"}, {"yearId", "fy_2025"}, {"search", c.search}});
    std::vector<std::string> ids;
    for (const auto& row : found.at("rows").as_array()) {
      ids.emplace_back(row.at("id").as_string());
      // A searched row keeps the balance it has among all rows.
      for (const auto& full : all.at("rows").as_array()) {
        // For "gas" the balance stays 1300; running it over the found row alone would give 1000 -
        // 200 = 800.
        if (full.at("id") == row.at("id")) EXPECT_EQ(row.at("balance"), full.at("balance"));
      }
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(text(found.at("totals")), c.totals);
    EXPECT_EQ(found.at("shown"), c.ids.size());
    EXPECT_EQ(found.at("all"), 3);
    EXPECT_EQ(found.at("closing"), all.at("closing"));
  }

  // On the revenue ledger the same receipt stands on its own side, its mode
  // as particulars.
  const auto revenue =
      get("ledger_statement_get", {{"ledgerId", "l3"}, {"yearId", ""}, {"search", ""}});
  EXPECT_EQ(revenue.at("rows").as_array().at(0).at("particulars"), "Receipt | Cash");
  // The 500 receipt and the 50 journal are both credits on this ledger, making 550; the journal
  // that did not reach cash counts here.
  EXPECT_EQ(text(revenue.at("closing")), R"({"amount":550,"side":"Cr"})");

  EXPECT_EQ(
      refused("ledger_statement_get", {{"ledgerId", "nope"}, {"yearId", ""}}, ErrorKind::Invalid),
      "Ledger not found");
}

// A guest who checked out on Pay Later for 3000 and paid 1000; one settled
// long ago; one settled last week.
constexpr const char* kDebtorBook = R"([
  {"id":"s3","date":"2026-03-12T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l10","amount":800,"paymentMode":"Cash","isDebit":false,"metadata":{"type":"debtor_settlement","creditCustomerId":"c3","creditCustomerName":"Ravi"}},
  {"id":"p3","date":"2026-03-10T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l3","amount":800,"paymentMode":"Credit","isDebit":false,"metadata":{"type":"checkout_balance","creditCustomerId":"c3"}},
  {"id":"s1","date":"2026-03-05T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l10","amount":1000,"paymentMode":"Cash","isDebit":false,"metadata":{"type":"debtor_settlement","creditCustomerId":"c1","creditCustomerName":"Asha Rao","creditCustomerPhone":"98450"}},
  {"id":"p1","date":"2026-03-01T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l3","amount":3000,"paymentMode":"Credit","isDebit":false,"metadata":{"type":"checkout_balance","creditCustomerId":"c1","creditCustomerName":"Asha Rao","creditCustomerPhone":"98450"}},
  {"id":"s2","date":"2026-01-02T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l10","amount":500,"paymentMode":"Cash","isDebit":false,"metadata":{"type":"debtor_settlement","creditCustomerId":"c2"}},
  {"id":"p2","date":"2026-01-01T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l3","amount":500,"paymentMode":"Credit","isDebit":false,"metadata":{"type":"checkout_balance","creditCustomerId":"c2"}},
  {"id":"cash","date":"2026-03-01T09:00:00.000Z","voucherType":"Receipt","ledgerId":"l3","amount":900,"paymentMode":"Cash","isDebit":false}])";

TEST_F(ReportCommandsTest, PartialPayerIsListedAndSettledInOneWrite) {
  store_postings(kDebtorBook);
  const json::object year{{"yearId", "fy_2025"}};

  const auto before = get("debtors_outstanding_get", year);
  // Outstanding is 3000 - 1000 = 2000, and 1000 of 3000 is 33.3 percent, given as 33. The quick
  // amounts are parts of what is still owed, not of the original 3000: half is 1000, a quarter 500
  // and three quarters 1500.
  EXPECT_EQ(text(before.at("guests").at(0)), text(json::parse(R"(
    {"customerId":"c1","name":"Asha Rao","phone":"98450","outstanding":2000,"owed":3000,
     "paid":1000,"percentPaid":33,"status":"Partial · Owes","settlements":1,
     "lastActivity":"2026-03-05T09:00:00.000Z","quickAmounts":[
       {"label":"Full","amount":2000},{"label":"Half","amount":1000},
       {"label":"1/4","amount":500},{"label":"3/4","amount":1500}]})")));
  // The guest settled two months ago has dropped off; the one settled last
  // week stays, named from the first posting met.
  EXPECT_EQ(before.at("guests").at(1).at("customerId"), "c3");
  EXPECT_EQ(before.at("guests").at(1).at("name"), "Ravi");
  EXPECT_EQ(before.at("guests").at(1).at("status"), "Settled");
  EXPECT_EQ(before.at("owing"), 1);
  EXPECT_EQ(before.at("total"), 2);

  const auto settle = [](json::value amount, bool confirm = false) {
    return json::object{{"yearId", "fy_2025"},     {"customerId", "c1"},
                        {"amount", amount},        {"mode", "Online"},
                        {"narration", "UPI 4321"}, {"confirmExcess", confirm}};
  };
  expect_unchanged_refusal(
      "debtor_settle", settle(2500), ErrorKind::Invalid,
      "The amount (₹2500) is greater than the outstanding (₹2000). Continuing will create a "
      "credit balance for the customer. Proceed?");
  // The amount is rounded before it is tested: 0.4 becomes 0 and counts as no amount.
  expect_unchanged_refusal("debtor_settle", settle(0.4), ErrorKind::Invalid,
                           "Enter a positive amount to settle");
  auto wrong_mode = settle(100);
  wrong_mode["mode"] = "Credit";
  expect_unchanged_refusal("debtor_settle", wrong_mode, ErrorKind::Invalid,
                           "Payment mode must be Cash, Online or Bank");
  auto stranger = settle(100);
  stranger["customerId"] = "c9";
  expect_unchanged_refusal("debtor_settle", stranger, ErrorKind::Invalid,
                           "This guest has no Pay Later balance in the selected year");

  // 1999.6 rounds to the whole outstanding.
  const auto posted = ok("debtor_settle", settle(1999.6)).as_object();
  const std::string id(posted.at("id").as_string());
  EXPECT_TRUE(id.ends_with("-debtor")) << id;
  // The expected date takes its time part from the result, after the 11 characters of day and "T",
  // so this check pins the day and not the hour.
  EXPECT_EQ(text(posted),
            text(json::object{
                {"id", id},
                {"date", "2026-03-14T" + std::string(posted.at("date").as_string()).substr(11)},
                {"voucherType", "Receipt"},
                {"type", "Asset"},
                {"ledgerId", "l10"},
                {"category", "Debtor Settlement"},
                {"amount", 2000},
                {"description", "Settled by Asha Rao — UPI 4321"},
                {"paymentMode", "Online"},
                {"isDebit", false},
                {"metadata",
                 {{"type", "debtor_settlement"},
                  {"creditCustomerId", "c1"},
                  {"creditCustomerName", "Asha Rao"},
                  {"creditCustomerPhone", "98450"},
                  {"settledVia", "Online"},
                  {"narration", "UPI 4321"}}}}));
  EXPECT_EQ(postings().at(0), posted);
  // The book held 7 postings, so 8 shows that the settlement added a single one and that the
  // refusals before it left none behind.
  EXPECT_EQ(postings().size(), 8u);
  const auto entry = audit_entries().at(0).as_object();
  EXPECT_EQ(entry.at("category"), "transaction");
  EXPECT_EQ(entry.at("action"), "create");
  EXPECT_EQ(entry.at("summary"), "Debtor settlement — Asha Rao (₹2000 via Online)");
  EXPECT_EQ(entry.at("metadata"), (json::object{{"creditCustomerId", "c1"}, {"mode", "Online"}}));

  // Payments now come to 1000 + 2000 = 3000 of 3000. The guest stays listed, because the last
  // settlement is recent, but with nothing owed there are no amounts to offer.
  const auto settled = get("debtors_outstanding_get", year).at("guests").at(0);
  EXPECT_EQ(settled.at("status"), "Settled");
  EXPECT_EQ(settled.at("percentPaid"), 100);
  EXPECT_EQ(settled.at("quickAmounts"), json::array{});

  // Paying more than is owed needs the question answered.
  EXPECT_EQ(refused("debtor_settle", settle(500), ErrorKind::Invalid),
            "The amount (₹500) is greater than the outstanding (₹0). Continuing will create a "
            "credit balance for the customer. Proceed?");
  // confirmExcess lets through the same amount that was just refused, and the balance goes below
  // zero: 0 - 500 = -500.
  ok("debtor_settle", settle(500, true));
  const auto credit = get("debtors_outstanding_get", year).at("guests").at(0);
  EXPECT_EQ(credit.at("customerId"), "c1");
  EXPECT_EQ(credit.at("status"), "Credit");
  EXPECT_EQ(credit.at("outstanding"), -500);
}

TEST_F(ReportCommandsTest, SettleDialogQuickAmountsAndPreview) {
  struct Case {
    double outstanding, amount;
    const char* preview;
  };
  // The preview rounds as the settlement does, so 1999.6 against 2000 is a full one. Otherwise it
  // shows the difference: 2500 - 2000 = 500 in credit, or 2000 - 1500 = 500 still owed. Nothing
  // owed and nothing entered reads as a remainder of 0, not as settled.
  for (const auto& c : std::vector<Case>{{2000, 2000, "✓ Fully settled"},
                                         {2000, 1999.6, "✓ Fully settled"},
                                         {2000, 2500, "Credit ₹500 to guest"},
                                         {2000, 1500, "Remaining ₹500 owed"},
                                         {0, 0, "Remaining ₹0 owed"}}) {
    EXPECT_EQ(get("debtor_settle_preview", {{"outstanding", c.outstanding}, {"amount", c.amount}})
                  .at("preview"),
              c.preview)
        << c.outstanding << " " << c.amount;
  }
  // Parts of a small balance never fall below one rupee.
  EXPECT_EQ(text(settle_quick_amounts(3)),
            R"([{"label":"Full","amount":3},{"label":"Half","amount":2},)"
            R"({"label":"1/4","amount":1},{"label":"3/4","amount":2}])");
}

TEST_F(ReportCommandsTest, YearSelectorRunsFromTheOldestPostingToNow) {
  // These are calendar years: the test's day is 14 March 2026, still inside fy_2025, yet current
  // is 2026. An empty book offers that one year.
  EXPECT_EQ(text(get("finance_years_offered", {})), R"({"years":[2026],"current":2026})");
  store_postings(R"([{"id":"n","date":"2026-01-01T09:00:00.000Z","ledgerId":"l3","amount":5},
                     {"id":"o","date":"2022-06-01T09:00:00.000Z","ledgerId":"l3","amount":5}])");
  // The oldest posting is the second in the array and sets the start; 2023 to 2025 are offered
  // although no posting falls in them.
  EXPECT_EQ(text(get("finance_years_offered", {})),
            R"({"years":[2022,2023,2024,2025,2026],"current":2026})");
}

TEST_F(ReportCommandsTest, ReadingNeedsViewFinanceAndSettlingEditFinance) {
  store_postings(kDebtorBook);
  sign_in_as("manager");
  for (const char* name :
       {"trial_balance_get", "profit_loss_get", "balance_sheet_get", "debtors_outstanding_get"}) {
    EXPECT_TRUE(call(name, {{"yearId", ""}}).ok) << name;
  }
  // c1 owes 2000 here, so 100 in cash would be a valid settlement, and the missing permission is
  // the one reason left for the refusal.
  expect_unchanged_refusal(
      "debtor_settle", {{"yearId", ""}, {"customerId", "c1"}, {"amount", 100}, {"mode", "Cash"}},
      ErrorKind::Denied, "You do not have permission to do this (edit_finance)");
  sign_in_as("receptionist");
  EXPECT_EQ(refused("balance_sheet_get", {{"yearId", ""}}, ErrorKind::Denied),
            "You do not have permission to do this (view_finance)");
}

}  // namespace
}  // namespace roomvale::accounting::testing
