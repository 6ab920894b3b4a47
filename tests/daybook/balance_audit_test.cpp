// The balance sheet audit: the gap, the issues that explain it, and the
// repair with its suspense posting.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include "tests/daybook/daybook_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

// Wraps the two commands under test. audit reports the gap and its issues, and apply takes issue
// ids from such a report together with the choice of a suspense posting. An empty year id stands
// for all years together, as the last test shows with 500 against 300 for one year.
class BalanceAuditTest : public DayBookTest {
 protected:
  json::object audit(const char* year_id = "") {
    return ok("balance_audit_run", {{"yearId", year_id}}).as_object();
  }
  json::object apply(json::array ids, bool suspense, const char* year_id = "") {
    return ok("balance_audit_apply",
              {{"yearId", year_id}, {"issueIds", std::move(ids)}, {"suspense", suspense}})
        .as_object();
  }
  // Returns the first issue of the kind. If there is none, the failure is recorded with the whole
  // report and an empty object comes back, so a later at() on it throws instead of passing
  // unnoticed.
  static json::object issue_of(const json::object& result, std::string_view kind) {
    for (const auto& issue : result.at("issues").as_array())
      if (issue.at("kind").as_string() == kind) return issue.as_object();
    ADD_FAILURE() << "no " << kind << " in " << json::serialize(result);
    return {};
  }
};

// A journal debit of 700 to an expense with no credit at the same second.
constexpr const char* kOneSided = R"([
  {"id":"j1","date":"2026-03-05T09:15:42.120Z","voucherType":"Journal","type":"Expense","ledgerId":"l7",
   "category":"Stock Consumption","amount":700,"description":"","paymentMode":"Journal","isDebit":true},
  {"id":"r1","date":"2026-03-04T09:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
   "category":"Room Revenue","amount":1200,"description":"","paymentMode":"Cash","isDebit":false}])";

TEST_F(BalanceAuditTest, AOneSidedJournalIsReviewedByHandAndTheSuspenseClosesTheGap) {
  store_postings(kOneSided);
  const auto found = audit();
  // The cash receipt gives assets of 1200. Income of 1200 less the expense of 700 leaves 500 on
  // the other side, and the difference of 700 is the debit that has no credit.
  EXPECT_EQ(found.at("totalAssets"), 1200);
  EXPECT_EQ(found.at("totalLiabilities"), 500);
  EXPECT_EQ(found.at("difference"), 700);
  const auto issue = issue_of(found, "unbalanced_journal");
  // The whole issue is compared as text, so the order of its keys counts too. The id is built from
  // the time cut to the second, 09:15:42 out of 09:15:42.120Z, and the amount, as this line
  // belongs to no order.
  EXPECT_EQ(json::serialize(issue),
            json::serialize(
                json::object{{"id", "journal_2026-03-05T09:15:42::700"},
                             {"kind", "unbalanced_journal"},
                             {"severity", "warning"},
                             {"title", "Unbalanced Journal entry (₹700)"},
                             {"detail",
                              "Journal-mode posting at 2026-03-05T09:15:42 has ₹700 Dr vs ₹0 Cr — "
                              "missing counter-entry worth ₹700."},
                             {"netImbalance", 700},
                             {"affectedTxIds", json::array{"j1"}},
                             {"proposedAction", "manual"},
                             {"actionLabel", "Review manually"},
                             {"autoFixable", false}}));
  // The one issue accounts for the full gap: 700 less 700 leaves nothing unexplained.
  EXPECT_EQ(found.at("explainedImbalance"), 700);
  EXPECT_EQ(found.at("unexplainedImbalance"), 0);

  // A manual issue cannot be applied; nothing selected without suspense neither.
  expect_unchanged_refusal(
      "balance_audit_apply",
      {{"yearId", ""}, {"issueIds", json::array{issue.at("id")}}, {"suspense", true}},
      ErrorKind::Invalid, "Audit issue needs manual review: journal_2026-03-05T09:15:42::700");
  // Asking for the suspense as well does not save a call with a bad id: the whole request is
  // refused, not just that id.
  expect_unchanged_refusal(
      "balance_audit_apply",
      {{"yearId", ""}, {"issueIds", json::array{"orphan_X"}}, {"suspense", true}},
      ErrorKind::Invalid, "Audit issue not found: orphan_X");
  expect_unchanged_refusal(
      "balance_audit_apply", {{"yearId", ""}, {"issueIds", json::array{}}, {"suspense", false}},
      ErrorKind::Invalid, "Select at least one fix or the suspense adjustment");

  // The gap is closed without touching j1: no fix is applied, and residualGap gives the gap that
  // the suspense has to cover.
  EXPECT_EQ(apply({}, true), (json::object{{"applied", 0},
                                           {"suspensePosted", true},
                                           {"residualGap", 700},
                                           {"notice", "0 fix(es) applied (suspense posted)."}}));
  // The new posting stands first in the list. It is a credit of 700, the side that the lone debit
  // lacks, and its Journal mode keeps it from counting as cash.
  const auto suspense = postings().at(0).as_object();
  EXPECT_EQ(suspense.at("ledgerId"), "l1");
  EXPECT_EQ(suspense.at("amount"), 700);
  EXPECT_EQ(suspense.at("isDebit"), false);
  EXPECT_EQ(suspense.at("paymentMode"), "Journal");
  EXPECT_EQ(suspense.at("category"), "Balance Sheet Adjustment");
  EXPECT_EQ(suspense.at("metadata").at("type"), "balance_audit_suspense");
  EXPECT_TRUE(suspense.at("id").as_string().starts_with("t_suspense_"));
  EXPECT_EQ(audit().at("difference"), 0);
  const auto entry = audit_entries().at(0).as_object();
  EXPECT_EQ(entry.at("summary"), "Balance Sheet audit: applied 0 fix(es) + suspense entry.");
  // The log entry keeps the gap as it was before the posting, since a later audit reports 0.
  EXPECT_EQ(entry.at("metadata").at("originalGap"), 700);
}

// Journal lines as the restaurant and stock writers post them: a tab of
// 1000 + 50 tax less 100 discount with one recipe's consumption pair, all at
// one second and each line carrying the order; and a stock consumption pair.
std::string journal_line(const char* id, const char* ledger, double amount, bool debit,
                         const char* meta, const char* at = "2026-03-05T19:02:11.204Z") {
  // The metadata is pasted in as raw JSON and must be valid by itself. std::to_string writes 1000
  // as 1000.000000, which still parses as the same number.
  return std::string(R"({"id":")") + id + R"(","date":")" + at +
         R"(","voucherType":"Journal","type":"Asset","ledgerId":")" + ledger +
         R"(","category":"x","amount":)" + std::to_string(amount) +
         R"(,"description":"","paymentMode":"Journal","isDebit":)" + (debit ? "true" : "false") +
         R"(,"metadata":)" + meta + "}";
}
constexpr const char* kTab =
    R"({"type":"restaurant_revenue","orderId":"ord_1","orderRef":"HSBP-R0001"})";
// Its type differs from that of kTab but the order id is the same, and the order id is what ties
// the consumption lines to the tab.
constexpr const char* kTabStock =
    R"({"type":"restaurant_consume","itemId":"rs1","orderId":"ord_1"})";
// Carries no order id, so these lines have to balance without one.
constexpr const char* kStock = R"({"type":"inventory_consume","itemId":"inv_1","quantity":2})";

TEST_F(BalanceAuditTest, AnOrdersJournalLinesBalanceTogetherWhileAMissingSideIsStillReported) {
  // The tab balances by itself: credits of 1000 + 50 against debits of 100 + 950, both 1050. The
  // recipe's consumption adds 90 to each side.
  const std::string rev = journal_line("o-rev", "l4", 1000, false, kTab);
  const std::string tax = journal_line("o-tax", "l9", 50, false, kTab);
  const std::string disc = journal_line("o-disc", "l6", 100, true, kTab);
  const std::string ar = journal_line("o-ar", "l8", 950, true, kTab);
  const std::string cr = journal_line("o-cr", "l7", 90, false, kTabStock);
  const std::string dr = journal_line("o-dr", "l7", 90, true, kTabStock);
  // The two halves are one millisecond apart, at .001 and .002, and must still be matched, because
  // lines are grouped by the second.
  const std::string pair_cr =
      journal_line("s-cr", "l7", 45, false, kStock, "2026-03-06T08:00:00.001Z");
  const std::string pair_dr =
      journal_line("s-dr", "l7", 45, true, kStock, "2026-03-06T08:00:00.002Z");
  struct Case {
    const char* what;
    std::string postings;
    std::vector<std::pair<std::string, double>> issues;  // title, net imbalance
  };
  // Without the receivable the credits are 1000 + 50 + 90 = 1140 and the debits 100 + 90 = 190, so
  // the net is -950 while the title shows the larger side. The lone stock line is a credit of 45,
  // hence -45. The lines are not listed in the order of the variables above, and the lists must
  // match in full, so an extra issue fails as well.
  const Case cases[] = {
      {"a tab and a stock pair as written",
       "[" + ar + "," + disc + "," + tax + "," + rev + "," + cr + "," + dr + "," + pair_dr + "," +
           pair_cr + "]",
       {}},
      {"a tab whose receivable line was deleted",
       "[" + disc + "," + tax + "," + rev + "," + cr + "," + dr + "]",
       {{"Unbalanced Journal entry (₹1140)", -950}}},
      {"a lone line of a stock pair",
       "[" + rev + "," + tax + "," + disc + "," + ar + "," + pair_cr + "]",
       {{"Unbalanced Journal entry (₹45)", -45}}},
  };
  for (const Case& c : cases) {
    // Adds the case's description to a failure message, which would otherwise show the same line
    // for all three.
    SCOPED_TRACE(c.what);
    store_postings(c.postings.c_str());
    const auto found = audit();
    std::vector<std::pair<std::string, double>> issues;
    for (const auto& issue : found.at("issues").as_array())
      issues.emplace_back(issue.at("title").as_string(),
                          issue.at("netImbalance").to_number<double>());
    EXPECT_EQ(issues, c.issues);
  }
  // The order's voucher is one issue listing all its lines, for review by hand.
  store_postings(cases[1].postings.c_str());
  const auto issue = issue_of(audit(), "unbalanced_journal");
  // For an order the id ends in the order id, where a line without one ends in the amount.
  EXPECT_EQ(issue.at("id"), "journal_2026-03-05T19:02:11::ord_1");
  EXPECT_EQ(issue.at("detail"),
            "Journal-mode posting at 2026-03-05T19:02:11 has ₹190 Dr vs ₹1140 Cr — "
            "missing counter-entry worth ₹950.");
  // All five remaining lines are listed, including the consumption pair that balances by itself,
  // because the order is judged as one voucher.
  EXPECT_EQ(issue.at("affectedTxIds").as_array().size(), 5u);
  EXPECT_EQ(issue.at("autoFixable"), false);
}

TEST_F(BalanceAuditTest, TheSuspenseIsWholeRupeesWhileItsNarrationKeepsTheGap) {
  store_postings(R"([
    {"id":"j1","date":"2026-03-05T09:15:42.000Z","voucherType":"Journal","type":"Expense","ledgerId":"l7",
     "category":"Stock Consumption","amount":700.4,"description":"","paymentMode":"Journal","isDebit":true}])");
  // The answer reports the exact gap of 700.4, while the posting is rounded to 700. That leaves
  // 0.4 open, too little for a second suspense, so the list stays at j1 and one adjustment.
  EXPECT_EQ(apply({}, true).at("residualGap"), 700.4);
  const auto suspense = postings().at(0).as_object();
  EXPECT_EQ(suspense.at("amount"), 700);
  EXPECT_EQ(suspense.at("description"),
            "Audit suspense adjustment — auto-posted to close a ₹700.40 balance sheet gap.");
  EXPECT_EQ(suspense.at("metadata").at("originalGap"), 700.4);
  // What stays is within half a rupee: no second suspense.
  EXPECT_EQ(apply({}, true).at("suspensePosted"), false);
  EXPECT_EQ(postings().size(), 2u);
}

TEST_F(BalanceAuditTest, AutomaticIssuesAreFoundAndApplyingThemRemovesOrRounds) {
  // BK-1 is the one booking that exists, which makes the postings for BK-9 orphans.
  store_list("bookings", R"([{"id":"BK-1"}])");
  // Each posting serves one finding: adv1 and adv2 are duplicates, gone1 and gone2 are orphans,
  // blank, f2 and f3 have fractions, and lost points to a ledger that is not there. adv2 is stored
  // before the older adv1, so keeping the oldest must go by date and not by place in the list.
  store_postings(R"([
    {"id":"adv2","date":"2026-03-02T10:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
     "category":"Advance","amount":500,"paymentMode":"Cash","isDebit":false,
     "metadata":{"type":"advance_received","bookingId":"BK-1"}},
    {"id":"adv1","date":"2026-03-01T10:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
     "category":"Advance","amount":500,"paymentMode":"Cash","isDebit":false,
     "metadata":{"type":"advance_received","bookingId":"BK-1"}},
    {"id":"gone1","date":"2026-03-03T10:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
     "category":"Advance","amount":300,"paymentMode":"Cash","isDebit":false,
     "metadata":{"type":"advance_received","bookingId":"BK-9"}},
    {"id":"gone2","date":"2026-03-03T11:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
     "category":"Checkout Balance","amount":200,"paymentMode":"Cash","isDebit":false,
     "metadata":{"type":"checkout_balance","bookingId":"BK-9"}},
    {"id":"blank","date":"2026-03-03T12:00:00.000Z","voucherType":"Receipt","type":"Income","ledgerId":"l3",
     "category":"Walk-in","amount":100.4,"paymentMode":"Cash","isDebit":false,"metadata":{"bookingId":""}},
    {"id":"f2","date":"2026-03-04T10:00:00.000Z","voucherType":"Payment","type":"Expense","ledgerId":"l7",
     "category":"x","amount":200.3,"paymentMode":"Cash","isDebit":true},
    {"id":"f3","date":"2026-03-04T11:00:00.000Z","voucherType":"Payment","type":"Expense","ledgerId":"l7",
     "category":"x","amount":50.5,"paymentMode":"Cash","isDebit":true},
    {"id":"lost","date":"2026-03-04T12:00:00.000Z","voucherType":"Payment","type":"Expense","ledgerId":"l_gone",
     "category":"Old ledger","amount":80,"paymentMode":"Cash","isDebit":true}])");

  const auto found = audit();
  const auto dup = issue_of(found, "duplicate_entry");
  // The id names the posting that stays, adv1, while affectedTxIds holds the one to be removed.
  EXPECT_EQ(dup.at("id"), "dup_adv1");
  EXPECT_EQ(dup.at("title"), "1 duplicate advance_received entries detected");
  EXPECT_EQ(dup.at("detail"), "Booking BK-1 has 2 identical postings. Net duplicate impact: ₹500.");
  EXPECT_EQ(dup.at("affectedTxIds"), (json::array{"adv2"}));
  EXPECT_EQ(dup.at("actionLabel"), "Remove 1 duplicate(s), keep oldest");
  // Credits count as negative and debits as positive: the surplus credit of 500 gives -500 here,
  // and the lost debit of 80 further down gives +80.
  EXPECT_EQ(dup.at("netImbalance"), -500);

  // Orphans are gathered per booking, not per type: an advance of 300 and a checkout balance of
  // 200 make one issue of 500.
  const auto orphan = issue_of(found, "orphan_transaction");
  EXPECT_EQ(orphan.at("id"), "orphan_BK-9");
  EXPECT_EQ(orphan.at("title"), "2 transactions reference deleted booking #BK-9");
  EXPECT_EQ(orphan.at("detail"),
            "The booking record is gone but its ledger postings remain. Total "
            "amount across these entries: ₹500.");
  EXPECT_EQ(orphan.at("affectedTxIds"), (json::array{"gone1", "gone2"}));

  // The three effects add up to 0.4 - 0.3 + 0.5 = 0.6, a debit. The postings in whole rupees are
  // not counted.
  const auto fractional = issue_of(found, "fractional_amount");
  EXPECT_EQ(fractional.at("title"), "3 transactions have sub-rupee residue");
  // Credit 100.4 → −(−0.4); debits 200.3 → −0.3 and 50.5 → +0.5.
  EXPECT_EQ(fractional.at("detail"),
            "Fractional amounts (e.g. ₹999.99) accumulate rounding "
            "errors. Net impact on balance: ₹0.60 (Dr)");

  const auto lost = issue_of(found, "unknown_ledger");
  EXPECT_EQ(lost.at("title"), "1 transactions reference a deleted ledger");
  EXPECT_EQ(lost.at("netImbalance"), 80);
  EXPECT_EQ(found.at("issues").as_array().size(), 4u) << "an empty booking id is no booking";
  // Largest imbalance first.
  EXPECT_EQ(found.at("issues").at(0).at("kind"), "orphan_transaction");

  // Four ids are applied in one call, so the count is of issues, not postings. Of the eight
  // postings, adv2, gone1, gone2 and lost are removed and adv1 is left alone. The fractions are
  // rounded to the nearest rupee: 100.4 to 100, 200.3 to 200, and the half in 50.5 up to 51.
  const auto applied =
      apply({"dup_adv1", "orphan_BK-9", "fractional_all", "unknown_ledger"}, false);
  EXPECT_EQ(applied.at("applied"), 4);
  EXPECT_EQ(applied.at("notice"), "4 fix(es) applied.");
  std::vector<std::pair<std::string, double>> left;
  for (const auto& p : postings())
    left.emplace_back(p.at("id").as_string(), p.at("amount").to_number<double>());
  EXPECT_EQ(left, (std::vector<std::pair<std::string, double>>{
                      {"adv1", 500}, {"blank", 100}, {"f2", 200}, {"f3", 51}}));
  // A second audit must find nothing, so the fixes may not give rise to new issues.
  EXPECT_TRUE(audit().at("issues").as_array().empty());

  // A manager may run the audit but not apply it: reading the report works without edit_finance,
  // changing the books does not.
  sign_in_as("manager");
  EXPECT_TRUE(call("balance_audit_run", {{"yearId", ""}}).ok);
  expect_unchanged_refusal(
      "balance_audit_apply", {{"yearId", ""}, {"issueIds", json::array{}}, {"suspense", true}},
      ErrorKind::Denied, "You do not have permission to do this (edit_finance)");
}

TEST_F(BalanceAuditTest, TheYearShowsItsOwnGapWhileTheSuspenseCoversEveryYear) {
  store_postings(R"([
    {"id":"now","date":"2026-03-05T09:00:00.000Z","voucherType":"Journal","type":"Expense","ledgerId":"l7",
     "category":"x","amount":300,"paymentMode":"Journal","isDebit":true},
    {"id":"then","date":"2024-06-05T09:00:00.000Z","voucherType":"Journal","type":"Expense","ledgerId":"l7",
     "category":"x","amount":200,"paymentMode":"Journal","isDebit":true}])");
  // March 2026 falls into fy_2025 and June 2024 does not, so that year shows 300 and all years
  // together 300 + 200 = 500.
  EXPECT_EQ(audit("fy_2025").at("difference"), 300);
  EXPECT_EQ(audit().at("difference"), 500);
  // The year given here does not narrow the repair. A suspense of 300 would leave the 200 of the
  // earlier year open, so the full 500 is posted and the gap over all years falls to 0.
  EXPECT_EQ(apply({}, true, "fy_2025").at("residualGap"), 500);
  EXPECT_EQ(postings().at(0).at("amount"), 500);
  EXPECT_EQ(audit().at("difference"), 0);
}

}  // namespace
}  // namespace roomvale::accounting::testing
