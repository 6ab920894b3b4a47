// Posting a voucher by hand and the next voucher number.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include "core/common/clock.hpp"
#include "tests/accounting/accounting_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

// Checks what posting a voucher by hand stores, how it is numbered and when it is refused. The
// tests start from one valid set of form values, change a few members, send it through
// voucher_post by name and compare the returned posting, the stored list or the audit entry with
// what is expected. Posting adds to the list that the next number is taken from, so that number is
// asked for before the post that uses it. Refused vouchers must leave the stored data as it was.
class VoucherCommandsTest : public AccountingTest {
 protected:
  void SetUp() override {
    AccountingTest::SetUp();
    sign_in_as("accountant");
  }

  // A complete Payment voucher that is accepted as it stands. Members in changes replace the
  // default of the same name, so a test names just what it is about.
  static json::object voucher(json::object changes = {}) {
    json::object args{{"voucherType", "Payment"},
                      {"ledgerId", "l7"},
                      {"amount", 250},
                      {"isDebit", true},
                      {"paymentMode", "Cash"},
                      {"date", "2026-03-10"},
                      {"time", "14:30"},
                      {"narration", "Gas cylinders"}};
    for (auto& [key, value] : changes) args[key] = value;
    return args;
  }
};

TEST_F(VoucherCommandsTest, APostedVoucherIsNumberedRoundedAndPutFirst) {
  store_postings(R"([
    {"id":"legacy","type":"expense","amount":40,"paymentMode":"card","voucherNo":"PV-0001"},
    {"id":"moved","voucherType":"Receipt","voucherNo":"PV-0002","ledgerId":"l3","amount":5,"isDebit":false}])");
  // The number follows the PV prefix and not the voucher type: PV-0002 sits on a Receipt and still
  // counts, so the highest is 2 and the next is 3.
  EXPECT_EQ(ok("voucher_next_number", {{"voucherType", "Payment"}}),
            (json::object{{"number", 3}, {"voucherNo", "PV-0003"}}));

  // 249.5 is rounded to the whole 250 that both the posting and the audit entry show.
  const auto posted = ok("voucher_post", voucher({{"amount", 249.5}})).as_object();
  const std::string id(posted.at("id").as_string());
  EXPECT_FALSE(id.empty());
  // 14:30 local on 10 March, whatever the zone, stored in UTC.
  const std::string date = Clock::iso_utc(Clock::from_local({2026, 3, 10, 14, 30, 0, 0}));
  EXPECT_EQ(json::serialize(posted), json::serialize(json::object{{"id", id},
                                                                  {"date", date},
                                                                  {"voucherType", "Payment"},
                                                                  {"type", "Expense"},
                                                                  {"ledgerId", "l7"},
                                                                  {"category", "Stock Consumption"},
                                                                  {"amount", 250},
                                                                  {"description", "Gas cylinders"},
                                                                  {"paymentMode", "Cash"},
                                                                  {"isDebit", true},
                                                                  {"voucherNo", "PV-0003"}}));

  const auto list = postings();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], posted);
  // The list is saved as the accounting screens read it.
  EXPECT_EQ(list[1].at("paymentMode"), "Bank");
  // The legacy posting went in with type expense and no voucherType or isDebit; both are filled in
  // from that type.
  EXPECT_EQ(list[1].at("voucherType"), "Payment");
  EXPECT_EQ(list[1].at("isDebit"), true);

  const auto entry = audit_entries().at(0).as_object();
  EXPECT_EQ(entry.at("category"), "transaction");
  EXPECT_EQ(entry.at("action"), "create");
  EXPECT_EQ(entry.at("summary"), "Posted Payment voucher — Stock Consumption");
  EXPECT_EQ(entry.at("entityId"), json::value(id));
  EXPECT_EQ(entry.at("amount"), 250);
  EXPECT_EQ(entry.at("metadata"), (json::object{{"ledgerId", "l7"},
                                                {"category", "Stock Consumption"},
                                                {"type", "Expense"},
                                                {"isDebit", true},
                                                {"date", date},
                                                {"paymentMode", "Cash"}}));
}

TEST_F(VoucherCommandsTest, MomentAndTypeFollowTheFormAndTheLedger) {
  store_->save("ledgers", [&] {
    auto ledgers = store_->read("ledgers").as_array();
    ledgers.push_back(json::object{{"id", "orphan"}, {"name", "ORPHAN"}, {"groupId", "gone"}});
    return json::value(ledgers);
  }());
  // A time that is not a valid two-digit hour and minute, such as 9:5 or 25:00, falls back to
  // midnight of the given day. An empty date means the current moment, and the form's 14:30 is
  // then ignored. A Payment on a ledger whose group is gone is still posted, as an Expense.
  const struct {
    json::object changes;
    std::string date;
    const char* type;
  } cases[] = {
      {{{"time", "9:5"}}, Clock::iso_utc(Clock::from_local({2026, 3, 10, 0, 0, 0, 0})), "Expense"},
      {{{"time", "25:00"}},
       Clock::iso_utc(Clock::from_local({2026, 3, 10, 0, 0, 0, 0})),
       "Expense"},
      {{{"date", ""}}, Clock::iso_utc(now()), "Expense"},
      {{{"ledgerId", "l3"}, {"voucherType", "Receipt"}, {"isDebit", false}},
       Clock::iso_utc(Clock::from_local({2026, 3, 10, 14, 30, 0, 0})),
       "Income"},
      {{{"ledgerId", "orphan"}},
       Clock::iso_utc(Clock::from_local({2026, 3, 10, 14, 30, 0, 0})),
       "Expense"},
  };
  for (const auto& c : cases) {
    const auto posted = ok("voucher_post", voucher(c.changes));
    EXPECT_EQ(posted.at("date"), json::value(c.date)) << json::serialize(c.changes);
    EXPECT_EQ(posted.at("type"), c.type) << json::serialize(c.changes);
  }
}

TEST_F(VoucherCommandsTest, BadVouchersAreRefusedAndChangeNothing) {
  // Amounts are tested after rounding, so 0.4 fails like 0. 30 February has the right shape but is
  // no real day, and a bad date is refused where a bad time is not. The mode card is refused in a
  // new voucher, though a stored posting that has it is turned into Bank.
  const struct {
    json::object changes;
    const char* text;
  } cases[] = {
      {{{"ledgerId", ""}}, "Please select a ledger head before saving"},
      {{{"ledgerId", "ghost"}}, "Please select a ledger head before saving"},
      {{{"amount", 0}}, "Amount must be a number greater than zero"},
      {{{"amount", 0.4}}, "Amount must be a number greater than zero"},
      {{{"amount", -20}}, "Amount must be a number greater than zero"},
      {{{"voucherType", "Memo"}},
       "Voucher type must be Receipt, Payment, Journal, Contra, Sales or Purchase"},
      {{{"paymentMode", "card"}},
       "Payment mode must be Cash, Bank, Online, Petty Cash, Journal or Credit"},
      {{{"date", "2026-02-30"}}, "Dates must be given as yyyy-MM-dd"},
  };
  for (const auto& c : cases) {
    expect_unchanged_refusal("voucher_post", voucher(c.changes), ErrorKind::Invalid, c.text);
  }
  sign_in_as("manager");
  // The voucher itself is valid, so the refusal comes from the role alone. The same role may still
  // ask for the next number, which stores no voucher.
  expect_unchanged_refusal("voucher_post", voucher(), ErrorKind::Denied,
                           "You do not have permission to do this (edit_finance)");
  EXPECT_TRUE(call("voucher_next_number", {{"voucherType", "Contra"}}).ok);
}

}  // namespace
}  // namespace roomvale::accounting::testing
