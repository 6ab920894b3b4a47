// The balance rule, its label, year membership, label suggestions, the
// order of names and voucher numbering, on small hand-made books.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cmath>
#include <ctime>

#include "core/accounting/chart.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/accounting/ledger_balance.hpp"
#include "core/accounting/name_order.hpp"
#include "core/accounting/posting.hpp"
#include "core/accounting/voucher_entry.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/transaction_repairs.hpp"
#include "core/store/records/voucher_number.hpp"
#include "tests/support/scoped_env.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;

// Throws when the text is not valid JSON or not an array, so a slip in a hand-written book fails
// its test at once.
json::array parsed(const char* text) { return json::parse(text).as_array(); }

// The default chart plus a few ledgers of the hand-worked examples.
struct Book {
  json::array groups = store::default_ledger_groups();
  json::array ledgers = store::system_ledgers();

  // Cash starts at 1000 so that an opening balance takes part in the sums. The orphan points to a
  // group that does not exist, which brings in the fallback nature Asset.
  Book() {
    ledgers[0].as_object()["openingBalance"] = 1000;  // Cash in Hand
    for (auto& extra : parsed(R"([
        {"id":"elec","name":"ELECTRICITY","groupId":"4","openingBalance":0},
        {"id":"loan","name":"BANK LOAN","groupId":"9","openingBalance":0},
        {"id":"orphan","name":"ORPHAN","groupId":"gone","openingBalance":250}])")) {
      ledgers.push_back(extra);
    }
  }
};

// One expected row: the two totals of the postings, the net with the opening balance included, and
// the side that net falls on.
struct Expected {
  const char* ledger;
  double dr, cr, net;
  const char* nature;
  const char* side;
};

// No year is given, so all the postings count. The totals are compared exactly, which works
// because the examples use whole amounts that a double holds without error.
void expect_balances(const Chart& chart, const json::array& postings,
                     std::initializer_list<Expected> table) {
  const LedgerBalances balances(chart, postings, std::nullopt);
  for (const auto& e : table) {
    const Balance b = balances.of(e.ledger);
    EXPECT_EQ(b.dr, e.dr) << e.ledger;
    EXPECT_EQ(b.cr, e.cr) << e.ledger;
    EXPECT_EQ(b.net(), e.net) << e.ledger;
    EXPECT_EQ(b.nature, e.nature) << e.ledger;
    EXPECT_EQ(b.side(), e.side) << e.ledger;
  }
}

// The net is counted in the direction natural to the ledger, and a negative net flips the side. In
// the second set the bank is credited 15 by the card expense and 5 by the posting on an unknown
// ledger, so its net is -20 and its side Cr. The loan, a liability, is debited 900 and ends at
// -900 on Dr. The entry that is not an object adds nothing.
TEST(LedgerBalance, ImpliedSidesFollowThePaymentMode) {
  const Book book;
  const Chart chart(book.groups, book.ledgers);
  // Each cash posting also moves l1 the opposite way: the 500 credited to l3 debits cash and the
  // 200 debited to elec credits it, so 1000 + 500 - 200 = 1300.
  expect_balances(chart, parsed(R"([
      {"ledgerId":"l3","amount":500,"isDebit":false,"paymentMode":"Cash"},
      {"ledgerId":"elec","amount":200,"isDebit":true,"paymentMode":"Cash"}])"),
                  {{"l1", 500, 200, 1300, "Asset", "Dr"},
                   {"l3", 0, 500, 500, "Income", "Cr"},
                   {"elec", 200, 0, 200, "Expense", "Dr"}});

  // Journal moves only its own ledger; Credit also moves sundry debtors; a
  // posting made on the cash ledger itself in cash counts once; a legacy
  // expense record paid by card is a debit against the bank.
  expect_balances(chart, parsed(R"([
      {"ledgerId":"l3","amount":70,"isDebit":false,"paymentMode":"Journal"},
      {"ledgerId":"l3","amount":40,"isDebit":false,"paymentMode":"Credit"},
      {"ledgerId":"l1","amount":30,"isDebit":true,"paymentMode":"Cash"},
      {"ledgerId":"elec","amount":15,"type":"expense","paymentMode":"card"},
      {"ledgerId":"nobody","amount":5,"isDebit":true,"paymentMode":"Bank"},
      {"ledgerId":"loan","amount":900,"isDebit":true,"paymentMode":"Journal"},
      "not a posting"])"),
                  {{"l1", 30, 0, 1030, "Asset", "Dr"},
                   {"l3", 0, 110, 110, "Income", "Cr"},
                   {"l10", 40, 0, 40, "Asset", "Dr"},
                   {"l2", 0, 20, -20, "Asset", "Cr"},
                   {"elec", 15, 0, 15, "Expense", "Dr"},
                   {"loan", 900, 0, -900, "Liability", "Dr"},
                   {"orphan", 0, 0, 250, "Asset", "Dr"},
                   {"nobody", 0, 0, 0, "Asset", "Dr"}});
}

// Asset openings add and liability openings subtract: 1000 for cash and 250 for the orphan, which
// counts as an asset, less 300 received in advance, gives 950.
TEST(LedgerBalance, OpeningBalanceEquityWeighsOpeningsByNature) {
  Book book;
  book.ledgers[4].as_object()["openingBalance"] = 300;  // Advance Received, a liability
  const Chart chart(book.groups, book.ledgers);
  EXPECT_EQ(opening_balance_equity(chart), 1000 + 250 - 300);
}

// A voucher is entered in local time but belongs to the year of its UTC day. Half past one on 1
// April in Kolkata is 20:00 UTC on 31 March, so it still falls in 2025-26. In New York ten past
// eight in the evening of 31 March is already 1 April in UTC and falls in 2026-27.
TEST(FinancialYear, MembershipComparesTheUtcDayWhateverTheLocalZone) {
  const YearRange fy2025{"2025-04-01", "2026-03-31"};
  const YearRange fy2026{"2026-04-01", "2027-03-31"};
  const struct {
    const char* zone;
    const char* local_date;
    const char* local_time;
    const char* stored;
  } cases[] = {
      {"Asia/Kolkata", "2026-04-01", "01:30", "2026-03-31T20:00:00.000Z"},
      {"Asia/Kolkata", "2026-04-01", "05:40", "2026-04-01T00:10:00.000Z"},
      {"America/New_York", "2026-03-31", "16:00", "2026-03-31T20:00:00.000Z"},
      {"America/New_York", "2026-03-31", "20:10", "2026-04-01T00:10:00.000Z"},
  };
  roomvale::testing::ScopedEnv env;
  for (const auto& c : cases) {
    // Setting the variable is not enough: tzset makes the C library take up the new zone before
    // the local time is converted.
    env.set("TZ", c.zone);
    ::tzset();
    const std::string stored = Clock::iso_utc(voucher_moment(c.local_date, c.local_time, 0));
    EXPECT_EQ(stored, c.stored) << c.zone;
    // ISO dates sort as text in time order, so a plain string comparison tells the two sides of 1
    // April apart. Each moment must be in exactly one of the two years.
    const bool before_april = stored < "2026-04";
    EXPECT_EQ(in_year(stored, fy2025), before_april) << c.zone << " " << stored;
    EXPECT_EQ(in_year(stored, fy2026), !before_april) << c.zone << " " << stored;
  }
  // The zone is put back and tzset called again, or tests later in the same process would run in
  // New York time.
  env.restore();
  ::tzset();

  // A posting without a date belongs to no year. The last day of a year is inside it, also when
  // the date has no time part.
  EXPECT_FALSE(in_year("", fy2025));
  EXPECT_TRUE(in_year("2027-03-31", fy2026));
}

// Two dates in one calendar year give that year alone, and otherwise the start year is followed by
// the last two digits of the end year. A missing date or one that does not exist, such as 30
// February, gives no suggestion.
TEST(FinancialYear, LabelSuggestionFollowsTheTwoDates) {
  const struct {
    const char* start;
    const char* end;
    std::optional<std::string> label;
  } cases[] = {{"2026-01-01", "2026-12-31", "2026"},
               {"2026-04-01", "2027-03-31", "2026-27"},
               {"2098-04-01", "2099-03-31", "2098-99"},
               {"1999-04-01", "2000-03-31", std::nullopt},  // before the years dates take
               {"2026-04-01", "", std::nullopt},
               {"2026-02-30", "2027-03-31", std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(suggested_year_label(c.start, c.end), c.label) << c.start << " " << c.end;
  }
}

// A name that is the start of another comes before it, a space comes before a hyphen, both come
// before letters, and digits come before letters too.
TEST(NameOrder, LettersIgnoreCaseAndSeparatorsComeFirst) {
  std::vector<std::string> names = {"BANQUET", "bank",     "Bank Account",
                                    "Bank",    "10 ROOMS", "Bank-1"};
  // The sort is stable so that names differing just in case, which may tie, still come out in a
  // known order: bank was given before Bank and stays there.
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return name_before(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"10 ROOMS", "bank", "Bank", "Bank Account", "Bank-1",
                                             "BANQUET"}));
}

// Numbers normally follow the type's own highest, but a number some other posting already holds is
// skipped, even if that posting is of another type.
TEST(VoucherNumbering, NumbersAlreadyHeldAreSteppedPast) {
  const auto list = parsed(R"([
      {"voucherType":"Payment","voucherNo":"PV-0001"},
      {"voucherType":"Receipt","voucherNo":"PV-0002"},
      {"voucherType":"Memo","voucherNo":"V-0001"},
      {"type":"income","voucherNo":"RV-0004"}])");
  // The one payment holds 1, so 2 would be next, but a receipt already carries PV-0002 and the
  // answer is 3.
  EXPECT_EQ(store::next_voucher_number(list, "Payment"), 3);
  // A receipt continues after its own highest, RV-0004 read as a receipt.
  EXPECT_EQ(store::next_voucher_number(list, "Receipt"), 5);
  // An adjustment shares the prefix V with the memo that holds V-0001, so its first number is 2.
  EXPECT_EQ(store::next_voucher_number(list, "Adjustment"), 2);

  // A batch numbers consecutively and never repeats across types sharing "V".
  PostingBatch batch(list);
  // The batch starts from the stored list and must remember what it has handed out. The adjustment
  // takes V-0002, and the memo after it has to step past that to V-0003 although no stored posting
  // holds it.
  std::vector<std::string> drawn;
  for (const char* type : {"Payment", "Payment", "Adjustment", "Memo"}) {
    NewPosting posting;
    posting.voucher_type = type;
    // An amount is needed even in a numbering test, because the batch refuses postings below one
    // rupee.
    posting.amount = 1;
    drawn.emplace_back(batch.add(posting).at("voucherNo").as_string());
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"PV-0003", "PV-0004", "V-0002", "V-0003"}));
}

// Records stored without a number get one under the same rules as new postings, without disturbing
// the numbers already there.
TEST(VoucherNumbering, TheLoadBackfillStepsPastHeldNumbersToo) {
  auto list = parsed(R"([
      {"id":"memo","voucherType":"Memo","date":"2026-03-01T00:00:00.000Z"},
      {"id":"adj","voucherType":"Adjustment","date":"2026-03-02T00:00:00.000Z"},
      {"id":"moved","voucherType":"Receipt","voucherNo":"PV-0002"},
      {"id":"pay","voucherType":"Payment","voucherNo":"PV-0001"},
      {"id":"new-pay","voucherType":"Payment","date":"2026-03-03T00:00:00.000Z"},
      {"id":"old-income","type":"Income","date":"2026-03-04T00:00:00.000Z"}])");
  // Four of the six records lack a number, and the count returned covers those alone.
  EXPECT_EQ(store::backfill_voucher_numbers(list), 4u);
  std::string numbers;
  // Joined in list order, so the comparison also shows that the list was not rearranged. The new
  // payment becomes PV-0003 because 1 is held by a payment and 2 by the moved receipt.
  for (const auto& posting : list)
    numbers += std::string(posting.at("voucherNo").as_string()) + " ";
  // The old income record counts as a receipt, after the receipt holding 2.
  EXPECT_EQ(numbers, "V-0001 V-0002 PV-0002 PV-0001 PV-0003 RV-0003 ");
}

// The limit applies after rounding: 0.5 rounds up to 1 and is accepted, while 0.4 rounds to 0 and
// is refused. A value that is not a number is refused as well and never reaches the books.
TEST(Posting, AmountsAreWholeRupeesAndBelowOneIsRefused) {
  const struct {
    double amount;
    std::optional<int> stored;
  } cases[] = {{999.5, 1000},       {999.49, 999},      {0.5, 1},
               {0.4, std::nullopt}, {-3, std::nullopt}, {std::nan(""), std::nullopt}};
  for (const auto& c : cases) {
    // Each case gets an empty batch of its own, so no case depends on the one before it.
    PostingBatch batch(json::array{});
    NewPosting posting;
    posting.voucher_type = "Payment";
    posting.amount = c.amount;
    if (c.stored) {
      // Boost.JSON does not treat an integer and a double as equal, so this also requires the
      // amount to be stored as an integer.
      EXPECT_EQ(batch.add(posting).at("amount"), json::value(*c.stored)) << c.amount;
    } else {
      try {
        batch.add(posting);
        // Reached when add did not throw, which would mean the amount had been accepted.
        ADD_FAILURE() << c.amount << " was posted";
      } catch (const CommandError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Invalid);
        EXPECT_EQ(std::string(e.what()), kAmountRefusal);
      }
    }
  }
}

// Where each field of a posting sits: flows that build records without a
// batch (stock lines, the point of sale) and the batch itself write one
// shape, and a fixed number keeps the place stock lines have always given it.
TEST(Posting, EveryFlowWritesOneShape) {
  // The common starting point for all four cases. Its 40.5 is stored as 41, its moment in
  // milliseconds becomes the UTC date text, and the extra receiptNo lands between isDebit and
  // metadata.
  NewPosting posting{.voucher_type = "Journal",
                     .ledger_id = "l7",
                     .category = "Stock Consumption",
                     .type = "Expense",
                     .amount = 40.5,
                     .is_debit = true,
                     .payment_mode = "Journal",
                     .at_ms = 1765713600000,
                     .description = "Soap",
                     .metadata = json::object{{"type", "inventory_consume"}},
                     .id = "p1",
                     .fields = {{"receiptNo", "R-1"}}};
  struct Case {
    const char* what;
    json::object record;
    const char* expected;
  };
  // A copy with its own voucher number and date text. The date text is used in place of the moment
  // still set in the copy. A number that has been set goes right after voucherType, and a batch
  // leaves it as it is.
  NewPosting fixed = posting;
  fixed.voucher_no = "";
  fixed.date = "2026-01-05T06:30:00.000Z";
  // One batch serves both batch cases. The posting without a number draws JV-0001, which is added
  // at the very end of the finished record.
  PostingBatch batch(json::array{});
  const Case cases[] = {
      {"built", posting_record(posting),
       R"({"id":"p1","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal","type":"Expense",
           "ledgerId":"l7","category":"Stock Consumption","amount":41,"description":"Soap",
           "paymentMode":"Journal","isDebit":true,"receiptNo":"R-1",
           "metadata":{"type":"inventory_consume"}})"},
      {"numbered by a batch", batch.add(posting),
       R"({"id":"p1","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal","type":"Expense",
           "ledgerId":"l7","category":"Stock Consumption","amount":41,"description":"Soap",
           "paymentMode":"Journal","isDebit":true,"receiptNo":"R-1",
           "metadata":{"type":"inventory_consume"},"voucherNo":"JV-0001"})"},
      {"with a fixed number and a date text", posting_record(fixed),
       R"({"id":"p1","date":"2026-01-05T06:30:00.000Z","voucherType":"Journal","voucherNo":"",
           "type":"Expense","ledgerId":"l7","category":"Stock Consumption","amount":41,
           "description":"Soap","paymentMode":"Journal","isDebit":true,"receiptNo":"R-1",
           "metadata":{"type":"inventory_consume"}})"},
      {"a batch keeps a fixed number", batch.add(fixed),
       R"({"id":"p1","date":"2026-01-05T06:30:00.000Z","voucherType":"Journal","voucherNo":"",
           "type":"Expense","ledgerId":"l7","category":"Stock Consumption","amount":41,
           "description":"Soap","paymentMode":"Journal","isDebit":true,"receiptNo":"R-1",
           "metadata":{"type":"inventory_consume"}})"},
  };
  for (const auto& c : cases) {
    // Compared as text because two JSON objects count as equal whatever the order of their
    // members, and the order is what this test is about. Parsing the expected text first removes
    // its line breaks and spaces.
    EXPECT_EQ(json::serialize(c.record), json::serialize(json::parse(c.expected))) << c.what;
  }
}

// Editing a stored posting must not lose what the edit does not know about: the id, the voucher
// number, the metadata and foreign fields such as hotelNote.
TEST(Posting, ARewriteChangesOnlyThePostingsOwnFieldsInTheirPlaces) {
  json::object stored = json::parse(R"({"id":"old","hotelNote":"kept","amount":5,
      "voucherNo":"RV-0009","type":"income","metadata":{"bookingId":"BK-1"}})")
                            .as_object();
  // No id, voucher number or metadata is given here, and leaving them out must not clear the
  // stored ones. The number stays RV-0009 even though the type becomes Payment.
  rewrite_posting(stored, {.voucher_type = "Payment",
                           .ledger_id = "l2",
                           .category = "Bank Account",
                           .type = "Asset",
                           .amount = 99.5,
                           .is_debit = false,
                           .payment_mode = "Bank",
                           .at_ms = 1765713600000,
                           .description = "Moved"});
  // Serialised to check the order as well. Fields that were already there, amount and type, change
  // where they stand, with 99.5 rounded to 100, and those the old record lacked follow at the end,
  // from date to isDebit.
  EXPECT_EQ(json::serialize(stored),
            json::serialize(json::parse(
                R"({"id":"old","hotelNote":"kept","amount":100,"voucherNo":"RV-0009",
                    "type":"Asset","metadata":{"bookingId":"BK-1"},
                    "date":"2025-12-14T12:00:00.000Z","voucherType":"Payment","ledgerId":"l2",
                    "category":"Bank Account","description":"Moved","paymentMode":"Bank",
                    "isDebit":false})")));
}

}  // namespace
}  // namespace roomvale::accounting
