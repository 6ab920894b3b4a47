// Editing one voucher, bulk edits and bulk add from the day book.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>

#include "tests/daybook/daybook_test_env.hpp"

namespace roomvale::accounting::testing {
namespace {

namespace json = boost::json;

class DayBookEditTest : public DayBookTest {
 protected:
  // first carries fields the form never sends, linked belongs to a booking through its metadata,
  // and old is a legacy record with no voucherType, voucherNo or isDebit, a lower-case type and
  // the mode "card".
  void SetUp() override {
    DayBookTest::SetUp();
    store_postings(R"([
      {"id":"first","date":"2026-03-01T06:30:00.000Z","voucherType":"Receipt","voucherNo":"RV-0004",
       "type":"Income","ledgerId":"l3","category":"Room Revenue","amount":1500,"description":"Stay",
       "paymentMode":"Cash","isDebit":false,"receiptNo":"RCP-9","advanceReceiptNo":"BK-7",
       "hotelNote":"kept","metadata":{"type":"checkout_balance","guestName":"Asha"}},
      {"id":"linked","date":"2026-03-02T06:30:00.000Z","voucherType":"Receipt","voucherNo":"RV-0005",
       "type":"Income","ledgerId":"l3","category":"Advance","amount":500,"description":"",
       "paymentMode":"Cash","isDebit":false,"metadata":{"type":"advance_received","bookingId":"BK-7"}},
      {"id":"old","date":"2026-03-03T06:30:00.000Z","type":"expense","ledgerId":"l7",
       "category":"Stock Consumption","amount":40,"paymentMode":"card","description":"Soap"}])");
  }

  // A complete, valid edit of first. The given changes replace fields or add new ones such as
  // passkey, so each refusal below differs from a good request in one point.
  static json::object form(json::object changes = {}) {
    json::object args{{"id", "first"},        {"voucherType", "Payment"}, {"ledgerId", "l7"},
                      {"amount", 249.5},      {"isDebit", true},          {"paymentMode", "Bank"},
                      {"date", "2026-03-05"}, {"time", "18:45"},          {"narration", "Fixed"}};
    for (auto& [key, value] : changes) args[key] = value;
    return args;
  }
};

TEST_F(DayBookEditTest, AnEditChangesOnlyTheFormsFieldsAndKeepsItsPlace) {
  const auto updated = ok("voucher_update", form()).as_object();
  const auto list = postings();
  // The date moves from 1 to 5 March, past both other postings, yet the entry stays at index 0: an
  // edit doesn't sort the list again.
  EXPECT_EQ(list[0], updated);
  // Comparing the text instead of the objects also fixes the order of the keys, which object
  // equality ignores, and a whole-number amount: 249.5 is stored as 250. The type and category
  // follow the ledger l7, although the form sends only its id. The voucher number stays RV-0004
  // even though the receipt has become a payment.
  EXPECT_EQ(json::serialize(updated),
            json::serialize(
                json::object{{"id", "first"},
                             {"date", at_local(2026, 3, 5, 18, 45)},
                             {"voucherType", "Payment"},
                             {"voucherNo", "RV-0004"},
                             {"type", "Expense"},
                             {"ledgerId", "l7"},
                             {"category", "Stock Consumption"},
                             {"amount", 250},
                             {"description", "Fixed"},
                             {"paymentMode", "Bank"},
                             {"isDebit", true},
                             {"receiptNo", "RCP-9"},
                             {"advanceReceiptNo", "BK-7"},
                             {"hotelNote", "kept"},
                             {"metadata", {{"type", "checkout_balance"}, {"guestName", "Asha"}}}}));
  // The edit is recorded under the values it has after the change: a Payment on Stock Consumption,
  // not the former Receipt on Room Revenue.
  const auto entry = audit_entries().at(0).as_object();
  EXPECT_EQ(entry.at("action"), "update");
  EXPECT_EQ(entry.at("summary"), "Edited Payment voucher — Stock Consumption");
  EXPECT_EQ(entry.at("entityId"), "first");
}

TEST_F(DayBookEditTest, EditsThatCannotBeMadeAreRefusedAndChangeNothing) {
  // Each refusal must leave the stored data as it was, so the cases can follow one another without
  // storing the postings again.
  expect_unchanged_refusal(
      "voucher_update", form({{"id", "vanished"}}), ErrorKind::Invalid,
      "Cannot update: entry no longer exists. Refresh the page and try again.");
  // The bookingId in the metadata makes this entry the booking's. first also mentions BK-7, but
  // only as its advanceReceiptNo, and remains editable.
  expect_unchanged_refusal("voucher_update", form({{"id", "linked"}}), ErrorKind::Invalid,
                           "This entry is linked to booking BK-7. Edit the booking in Reception → "
                           "History — the ledger will refresh automatically.");
  // 0.2 is above zero but rounds to 0 in whole rupees, so it is refused like a zero.
  expect_unchanged_refusal("voucher_update", form({{"amount", 0.2}}), ErrorKind::Invalid,
                           "Amount must be a number greater than zero");
  expect_unchanged_refusal("voucher_update", form({{"ledgerId", ""}}), ErrorKind::Invalid,
                           "Please select a ledger head before saving");

  // With the lock on, a missing key counts as a wrong one; the right one passes.
  lock(true);
  expect_unchanged_refusal("voucher_update", form(), ErrorKind::Denied,
                           "Incorrect security passkey");
  expect_unchanged_refusal("voucher_update", form({{"passkey", "1111"}}), ErrorKind::Denied,
                           "Incorrect security passkey");
  // Uses up the same form that was just refused twice, so the passkey is the only difference
  // between refusal and success.
  EXPECT_TRUE(call("voucher_update", form({{"passkey", kDefaultPasskey}})).ok);
  lock(false);
  // With the lock off again, a form without a passkey goes through.
  EXPECT_TRUE(call("voucher_update", form({{"narration", "No key asked"}})).ok);

  // The lock is off here, so the refusal comes from the role alone. This stays last because the
  // session remains the manager's.
  sign_in_as("manager");
  expect_unchanged_refusal("voucher_update", form(), ErrorKind::Denied,
                           "You do not have permission to do this (edit_finance)");
}

TEST_F(DayBookEditTest, BulkEditsChangeModeOrLedgerWithAnEntryPerPostingAndASummary) {
  // The unknown id is passed over without an error, and the answer counts the 2 postings that were
  // changed, not the 3 ids asked for.
  const auto moded = ok("vouchers_bulk_edit", {{"ids", json::array{"first", "old", "vanished"}},
                                               {"paymentMode", "Online"}});
  EXPECT_EQ(moded,
            (json::object{{"updated", 2}, {"notice", "Payment mode updated for 2 entries"}}));
  EXPECT_EQ(posting("first").at("paymentMode"), "Online");
  // The legacy record is saved in today's terms.
  EXPECT_EQ(posting("old").at("paymentMode"), "Online");
  // The record had no voucherType. Its type "expense" gives Payment, and the save writes that out.
  EXPECT_EQ(posting("old").at("voucherType"), "Payment");
  // linked wasn't among the ids and must keep its mode.
  EXPECT_EQ(posting("linked").at("paymentMode"), "Cash");
  // Newest first: the summary is written last and so comes at index 0, above one entry for each
  // changed posting, old before first.
  auto trail = audit_entries();
  EXPECT_EQ(trail[0].at("summary"), "Bulk updated payment mode to Online for 2 voucher(s)");
  // The audit count leaves out the unknown id, as the answer does.
  EXPECT_EQ(trail[0].at("metadata").at("count"), 2);
  EXPECT_EQ(trail[1].at("summary"), "Bulk edit: Stock Consumption payment mode → Online");
  // The stored mode was "card". The entry shows Bank, the way that legacy value is read, as the
  // state before the change.
  EXPECT_EQ(trail[1].at("metadata").at("before"), (json::object{{"paymentMode", "Bank"}}));
  EXPECT_EQ(trail[2].at("summary"), "Bulk edit: Room Revenue payment mode → Online");

  // Moving to another ledger takes the category and the type with it, so the posting doesn't keep
  // the name of the ledger it left.
  const auto moved = ok("vouchers_bulk_edit", {{"ids", json::array{"old"}}, {"ledgerId", "l6"}});
  EXPECT_EQ(moved.at("notice"), "Ledger updated for 1 entry");
  EXPECT_EQ(posting("old").at("ledgerId"), "l6");
  EXPECT_EQ(posting("old").at("category"), "Discount Allowed");
  EXPECT_EQ(posting("old").at("type"), "Expense");
  // The trail is a copy taken earlier, so it has to be read again to see the new entries.
  trail = audit_entries();
  EXPECT_EQ(trail[0].at("summary"),
            "Bulk re-assigned ledger to \"Discount Allowed\" for 1 voucher(s)");
  EXPECT_EQ(trail[1].at("summary"), "Bulk edit: voucher re-assigned to \"Discount Allowed\"");

  // The command accepts just a known ledger, just one of the listed modes, and needs one of the
  // two to be present. The three refusals take these in turn.
  expect_unchanged_refusal("vouchers_bulk_edit",
                           {{"ids", json::array{"old"}}, {"ledgerId", "ghost"}}, ErrorKind::Invalid,
                           "Pick a valid ledger");
  expect_unchanged_refusal(
      "vouchers_bulk_edit", {{"ids", json::array{"old"}}, {"paymentMode", "Credit"}},
      ErrorKind::Invalid, "Payment mode must be Cash, Bank, Online, Petty Cash or Journal");
  expect_unchanged_refusal("vouchers_bulk_edit", {{"ids", json::array{"old"}}}, ErrorKind::Invalid,
                           "Choose either a payment mode or a ledger");
  // Bulk edits ask the passkey like a single edit while the lock is on.
  lock(true);
  expect_unchanged_refusal("vouchers_bulk_edit",
                           {{"ids", json::array{"old"}}, {"paymentMode", "Cash"}},
                           ErrorKind::Denied, "Incorrect security passkey");
  // The same request as the refused one, now with the passkey.
  EXPECT_TRUE(
      call("vouchers_bulk_edit",
           {{"ids", json::array{"old"}}, {"paymentMode", "Cash"}, {"passkey", kDefaultPasskey}})
          .ok);
}

TEST_F(DayBookEditTest, BulkAddNumbersRowsInOrderAndSkipsIncompleteOnes) {
  // Starting from an empty book, the four rows expected below are the whole list and their numbers
  // start at 0001.
  store_postings("[]");
  // The date is optional and left empty in most rows. isDebit is never sent, so the side has to
  // come from the command.
  const auto row = [](const char* type, const char* ledger, json::value amount,
                      const char* date = "") {
    return json::object{{"voucherType", type},   {"ledgerId", ledger}, {"amount", amount},
                        {"paymentMode", "Cash"}, {"date", date},       {"narration", "n"}};
  };
  // Two of the six rows are incomplete: the second has no ledger and the fifth an amount of 0.
  // They are counted as skipped and don't stop the others.
  const auto added =
      ok("vouchers_bulk_add",
         {{"rows", json::array{row("Receipt", "l3", 100, "2026-03-02"), row("Receipt", "", 50),
                               row("Receipt", "l4", 200.6), row("Journal", "l6", 30),
                               row("Receipt", "l3", 0), row("Receipt", "l3", 300)}}});
  // posted and skipped add up to the six rows sent.
  EXPECT_EQ(added, (json::object{{"posted", 4}, {"skipped", 2}, {"notice", "Posted 4 entries"}}));
  const auto list = postings();
  ASSERT_EQ(list.size(), 4u);
  // A skipped row uses up no number, so the last receipt is RV-0003, and the journal counts in a
  // series of its own. 200.6 is stored as 201. Receipts are credits, and the journal on l6 is a
  // debit.
  const struct {
    const char* voucher_no;
    double amount;
    bool debit;
    const char* type;
  } expected[] = {{"RV-0001", 100, false, "Income"},
                  {"RV-0002", 201, false, "Income"},
                  {"JV-0001", 30, true, "Expense"},
                  {"RV-0003", 300, false, "Income"}};
  // The postings lie in the order of the rows, first row first.
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& posting = list[i].as_object();
    EXPECT_EQ(posting.at("voucherNo"), expected[i].voucher_no) << i;
    EXPECT_EQ(posting.at("amount").to_number<double>(), expected[i].amount) << i;
    EXPECT_EQ(posting.at("isDebit"), expected[i].debit) << i;
    EXPECT_EQ(posting.at("type"), expected[i].type) << i;
  }
  // A row with a date but no time is placed at noon, local time.
  EXPECT_EQ(list[0].at("date"), json::value(at_local(2026, 3, 2, 12, 0)));
  // The newest audit entry belongs to the last row posted.
  EXPECT_EQ(audit_entries()[0].at("summary"), "Bulk-add Receipt — Room Revenue ₹300");

  // If no row is complete the request is refused, instead of answering that 0 were posted.
  expect_unchanged_refusal("vouchers_bulk_add", {{"rows", json::array{row("Payment", "", 10)}}},
                           ErrorKind::Invalid, "Fill at least one row with a ledger and amount");
}

}  // namespace
}  // namespace roomvale::accounting::testing
