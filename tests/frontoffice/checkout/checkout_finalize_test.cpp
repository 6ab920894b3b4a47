// checkout_finalize: the entries, the booking, the rooms, the tabs and the
// audit entries in one write, all or nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/documents/amounts.hpp"
#include "tests/frontoffice/checkout/checkout_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Runs checkout_finalize on seeded stays and checks what one call leaves in the ledger entries,
// booking, rooms, restaurant tabs and audit log. Small helpers build stored entries or reduce them
// to sums per kind, so a test can compare the answer with the stored data. Most tests seed a stay,
// finalize it and read the records back; the refusal tests compare the whole document before and
// after. Entry ids and dates follow the test clock, so the expected values are built from now(). A
// finalized stay is closed and must be seeded again before it can be finalized once more.
json::value meta(const json::value& posting, std::string_view key) {
  // A missing key reads as null here, where at() would throw, so a test can compare an absent
  // field as a plain value.
  const auto* found = posting.at("metadata").as_object().if_contains(key);
  return found != nullptr ? *found : json::value(nullptr);
}

// kind → amount of a booking's postings.
std::map<std::string, double> by_kind(const json::array& postings) {
  // Amounts of one kind are added up, so a doubled refund of 500 shows as 1000. Comparing whole
  // maps also fails on a kind nobody expected.
  std::map<std::string, double> kinds;
  for (const auto& posting : postings)
    kinds[std::string(meta(posting, "type").as_string())] +=
        posting.at("amount").to_number<double>();
  return kinds;
}

// Builds an entry as it would already lie in the ledger. Ledger, category and voucher type are the
// same for every kind; the kind is found only in metadata.type.
json::object posting(const char* id, const char* booking_id, const char* kind, double amount,
                     const char* mode = "Cash", json::object extra = {}) {
  json::object metadata{{"bookingId", booking_id}, {"type", kind}};
  // Extra fields are written last, so they may replace bookingId or type.
  for (auto& [key, value] : extra) metadata[key] = value;
  return {{"id", id},
          {"date", "2026-03-06T05:30:00.000Z"},
          {"voucherType", "Receipt"},
          {"type", "Income"},
          {"ledgerId", "l3"},
          {"category", "Checkout Balance"},
          {"amount", amount},
          {"description", ""},
          {"paymentMode", mode},
          {"isDebit", false},
          {"metadata", metadata}};
}

using CheckoutFinalizeTest = CheckoutTest;

// Each total is bill minus advance minus discount, and it may be negative: 3000 − 5000 = −2000 is
// paid back to the guest. In the third case the bill is 9000 + 1000. The balance entry is 10000 −
// 2000 = 8000, before the discount, and the separate discount entry of 1000 brings the account
// down to 7000.
TEST_F(CheckoutFinalizeTest, TheEntriesMoveTheSettlementAccountByTheTotal) {
  struct Case {
    const char* name;
    json::object stay;   // fields of b1 (room 102, Suite 3000)
    json::object given;  // settlement fields
    double total;
    std::map<std::string, double> entries;
  } cases[] = {
      {"advance above the bill",
       {{"advancePayment", 5000}},
       {},
       -2000,
       {{"refund_overpayment", 2000}}},
      {"advance covers the bill, discount 500",
       {{"advancePayment", 3000}},
       {{"discount", 500}, {"discountReason", "Loyal"}},
       -500,
       {{"discount", 500}}},
      {"bill 10000, advance 2000, discount 1000",  // 3 nights × 3000 + 4 × 250
       {{"advancePayment", 2000}, {"addons", json::array{{{"addonId", "a1"}, {"quantity", 4}}}}},
       {{"checkOutDate", "2026-03-08"}, {"discount", 1000}, {"discountReason", "Manager"}},
       7000,
       {{"checkout_balance", 8000}, {"discount", 1000}}},
      {"nothing owed", {{"advancePayment", 3000}}, {{"paymentMode", "Online"}}, 0, {}},
  };
  for (const auto& c : cases) {
    // Emptying the transactions keeps the entries of the previous case out of the sums for b1.
    seed({{"transactions", json::array{}}});
    // The previous case checked b1 out, so it is seeded anew as a checked-in stay.
    seed_stay("b1", json::array{"r2"}, c.stay);
    // The movement is measured as a difference over both ledgers, so amounts they already hold do
    // not matter.
    const double cash_before = ledger_net("l1") + ledger_net("l2");
    const auto answer = finalize(c.given);
    EXPECT_EQ(by_kind(answer.at("entries").as_array()), c.entries) << c.name;
    EXPECT_EQ(by_kind(postings_of("b1")), c.entries) << c.name;
    // The net is signed: a refund of 2000 must show as −2000, although the entry itself carries a
    // positive amount.
    EXPECT_EQ(ledger_net("l1") + ledger_net("l2") - cash_before, c.total) << c.name;
    EXPECT_EQ(record_of("bookings", "b1").at("totalBill").to_number<double>(), c.total) << c.name;
  }
}

TEST_F(CheckoutFinalizeTest, TheEntriesCarryTheirFields) {
  // The bill is 3000 with 1000 paid in advance. The balance entry is therefore 2000, and the
  // discount of 200 leaves 1800 to collect.
  seed_stay("b1", json::array{"r2"}, {{"advancePayment", 1000}, {"advanceReceiptNo", "b1"}});
  const auto entries = finalize({{"discount", 200},
                                 {"discountReason", " Repeat guest "},
                                 {"narration", " Late flight "},
                                 {"paymentMode", "Credit"}})
                           .at("entries")
                           .as_array();
  // Stops the test here if an entry is missing, because the lines below index both.
  ASSERT_EQ(entries.size(), 2u);
  const auto t = std::to_string(now());
  // The whole object is compared, so an extra or missing field fails too. The date is the test
  // clock, 7 March 09:30 UTC, and not the check-out day. Reason and narration were sent with
  // blanks around them and are stored trimmed.
  EXPECT_EQ(
      entries[0],
      (json::object{
          {"id", t},
          {"date", "2026-03-07T09:30:00.000Z"},
          {"voucherType", "Receipt"},
          {"ledgerId", "l3"},
          {"category", "Checkout Balance"},
          {"type", "Income"},
          {"amount", 2000},
          {"isDebit", false},
          {"paymentMode", "Credit"},
          {"description", "Checkout balance — b1 (1 nights) — Late flight"},
          {"metadata",
           {{"bookingId", "b1"},
            {"type", "checkout_balance"},
            {"narration", "Late flight"},
            {"breakdown",
             {{"subtotal", 3000}, {"advance", 1000}, {"discount", 200}, {"netCollected", 1800}}},
            {"creditCustomerId", "c1"},
            {"creditCustomerName", "Asha Rao"},
            {"creditCustomerPhone", "9876543210"}}},
          {"receiptNo", "b1"},
          {"advanceReceiptNo", "b1"}}));
  // Both entries are made at the same clock time, so the second id is one higher to keep them
  // distinct.
  EXPECT_EQ(entries[1].at("id"), json::value(std::to_string(now() + 1)));
  EXPECT_EQ(entries[1].at("description"), "Discount — b1 — Repeat guest");
  EXPECT_EQ(entries[1].at("ledgerId"), "l6");
  EXPECT_EQ(entries[1].at("voucherType"), "Journal");
  // The discount carries the same payment method as the balance, so it lowers the debtor's amount:
  // 2000 − 200 = 1800.
  EXPECT_EQ(entries[1].at("paymentMode"), "Credit");
  EXPECT_EQ(meta(entries[1], "discountReason"), "Repeat guest");
  EXPECT_EQ(ledger_net("l10"), 1800) << "Sundry Debtors holds what the guest owes";

  // One night in room r1 costs 1500, so an advance of 4000 leaves 2500 to give back and no balance
  // entry comes first.
  seed_stay("b2", json::array{"r1"}, {{"advancePayment", 4000}});
  const auto refund = finalize({{"bookingId", "b2"}}).at("entries").at(0);
  EXPECT_EQ(refund.at("description"), "Refund — b2 (advance exceeded bill by ₹2,500)");
  // Exact equality also shows that no narration key is stored when none was given.
  EXPECT_EQ(refund.at("metadata"), (json::object{{"bookingId", "b2"},
                                                 {"type", "refund_overpayment"},
                                                 {"advance", 4000},
                                                 {"subtotal", 1500},
                                                 {"refundAmount", 2500}}));
}

TEST_F(CheckoutFinalizeTest, TheStayClosesItsRoomsGoToCleaningAndTheAuditTellsIt) {
  // The old reason and narration are there to be cleared: a new settlement without them must not
  // keep the earlier text. One night in both rooms costs 1500 + 3000 = 4500.
  seed_stay("b1", json::array{"r1", "r2"}, {{"discountReason", "old"}, {"narration", "old note"}});
  const auto answer = finalize({{"checkOutTime", "10:15"}, {"paymentMode", "Bank"}});
  const auto booking = record_of("bookings", "b1");
  EXPECT_EQ(answer.at("booking"), booking);
  EXPECT_EQ(booking.at("status"), "checked-out");
  // The time is entered as local hotel time and stored in UTC: 10:15 becomes 04:45, five and a
  // half hours earlier.
  EXPECT_EQ(booking.at("checkOutDate"), "2026-03-06T04:45:00.000Z");
  EXPECT_EQ(booking.at("checkOutTime"), "10:15");
  EXPECT_EQ(booking.at("discount"), 0);
  EXPECT_EQ(booking.at("paymentMode"), "Bank");
  EXPECT_EQ(booking.at("totalBill"), 4500);
  EXPECT_FALSE(booking.contains("discountReason")) << "an empty reason is removed";
  EXPECT_FALSE(booking.contains("narration"));
  EXPECT_EQ(record_of("rooms", "r1").at("status"), "cleaning");
  EXPECT_EQ(record_of("rooms", "r2").at("status"), "cleaning");
  // Room r3 is not part of this stay, so its status must not move.
  EXPECT_EQ(record_of("rooms", "r3").at("status"), "occupied");
  EXPECT_EQ(answer.at("notice"), "Checkout complete — invoice posted to ledger");
  // Without tabs the answer holds an empty list, while the invoice below holds null for the same
  // case.
  EXPECT_EQ(answer.at("tabsSettled"), json::array());
  EXPECT_EQ(answer.at("totalReceived"), 4500);
  EXPECT_EQ(answer.at("invoice").at("badge"), "Tax Invoice");
  EXPECT_EQ(answer.at("invoice").at("finance").at("total"), "₹4,500");
  EXPECT_EQ(answer.at("invoice").at("finance").at("settledBills"), nullptr);

  const auto audit = last_audit();
  EXPECT_EQ(audit.at("category"), "booking");
  EXPECT_EQ(audit.at("action"), "checkout");
  EXPECT_EQ(audit.at("summary"), "Checked out b1 — Asha Rao");
  EXPECT_EQ(audit.at("entityId"), "b1");
  EXPECT_EQ(audit.at("amount"), 4500);
  EXPECT_EQ(audit.at("metadata").at("replacedPriorEntries"), 0);
  EXPECT_EQ(audit.at("metadata").at("paymentMode"), "Bank");

  // Once the booking is closed a second call is refused, so a repeated click cannot post the bill
  // twice.
  EXPECT_EQ(call("checkout_finalize", settlement()).error, "Booking b1 is not checked in");
}

TEST_F(CheckoutFinalizeTest, ChosenTabsAreSettledInTheSameWrite) {
  // The tabs cover a broken amount, a zero balance, one already paid and one left out of the
  // request. Only o1 and o2 are settled.
  seed_tab("o1", "b1", 288.5);
  seed_tab("o2", "b1", 0);
  seed_tab("o3", "b1", 90, "paid");  // paid at the restaurant meanwhile
  seed_tab("o4", "b1", 55);          // not chosen
  const auto answer =
      finalize({{"paymentMode", "Online"}, {"tabIds", json::array{"o1", "o2", "o3"}}});
  EXPECT_EQ(answer.at("notice"), "Checkout complete — 2 restaurant tab(s) settled");
  // The paper, the answer and the folio name what the guest paid: the stay
  // and the two tabs still open.
  EXPECT_EQ(answer.at("tabsSettled"),
            (json::array{{{"reference", "260306-HTL-o1-R"}, {"amount", 288.5}},
                         {{"reference", "260306-HTL-o2-R"}, {"amount", 0}}}));
  // The stay's total is read back from the booking, so the check rests on the tabs being added to
  // it.
  const double stay = record_of("bookings", "b1").at("totalBill").to_number<double>();
  EXPECT_EQ(answer.at("totalReceived"), stay + 288.5);
  const auto& finance = answer.at("invoice").at("finance");
  // The paper shows whole rupees, so 288.5 is printed as 289, while the total above keeps the
  // half.
  EXPECT_EQ(finance.at("settledBills").at(0),
            (json::object{{"reference", "260306-HTL-o1-R"}, {"amount", "₹289"}}));
  EXPECT_EQ(finance.at("totalReceived"), json::value(documents::format_rupees(stay + 288.5)));

  const auto tab = record_of("restaurantOrders", "o1");
  EXPECT_EQ(tab.at("status"), "paid");
  EXPECT_EQ(tab.at("balance"), 0);
  EXPECT_EQ(tab.at("amountPaid"), 288.5);
  // The order id is part of the payment id, so tabs settled at the same clock time do not share
  // one.
  EXPECT_EQ(tab.at("payments").at(0), (json::object{{"id", "pay_" + std::to_string(now()) + "_o1"},
                                                    {"date", "2026-03-07T09:30:00.000Z"},
                                                    {"amount", 288.5},
                                                    {"mode", "Online"},
                                                    {"note", "Settled at hotel checkout b1"}}));
  // A tab with nothing to pay is still closed and gets a payment of 0, but it makes no ledger
  // entry.
  EXPECT_EQ(record_of("restaurantOrders", "o2").at("status"), "paid");
  EXPECT_EQ(record_of("restaurantOrders", "o2").at("payments").at(0).at("amount"), 0);
  // The tab paid meanwhile gets no second payment, although its id was sent.
  EXPECT_EQ(record_of("restaurantOrders", "o3").at("payments"), json::array());
  EXPECT_EQ(record_of("restaurantOrders", "o4").at("status"), "open");

  const auto& entries = answer.at("entries").as_array();
  ASSERT_EQ(entries.size(), 2u) << "one tab entry (none for the empty tab), then the balance";
  const auto& line = entries[0];
  // The id ends in the kind of line, so it stays apart from the balance entry made at the same
  // time.
  EXPECT_EQ(line.at("id"), json::value(std::to_string(now()) + "-tab-ar"));
  EXPECT_EQ(line.at("amount"), 289) << "entries are whole rupees; the payment keeps 288.5";
  EXPECT_EQ(line.at("ledgerId"), "l8");
  EXPECT_EQ(line.at("category"), "Restaurant Tab — A/R");
  EXPECT_EQ(line.at("description"), "Tab 260306-HTL-o1-R settled with checkout b1");
  EXPECT_EQ(line.at("receiptNo"), "260306-HTL-o1-R");
  EXPECT_EQ(meta(line, "settledViaBooking"), "b1");
  EXPECT_EQ(meta(entries[1], "type"), "checkout_balance");
  EXPECT_EQ(stored("transactions").at(0), line) << "new entries go first";

  // Audit entries are kept newest first: the check-out is at 0 and the tab settlement written with
  // it at 1.
  const auto logs = stored("auditLogs");
  EXPECT_EQ(logs.at(0).at("summary"), "Checked out b1 — Asha Rao");
  EXPECT_EQ(logs.at(0).at("metadata").at("restaurantTabsSettled"), 3);
  EXPECT_EQ(logs.at(1).at("summary"), "Settled 2 restaurant tab(s) with checkout b1");
  EXPECT_EQ(logs.at(1).at("amount"), 288.5);
  // The metadata lists the tabs that were really settled; o3 was sent but is missing here.
  EXPECT_EQ(logs.at(1).at("metadata"),
            (json::object{{"tabIds", json::array{"o1", "o2"}}, {"via", "hotel_checkout"}}));
}

TEST_F(CheckoutFinalizeTest, PayLaterNeedsSomethingOutstandingAndNamesTheGuestOnTabs) {
  // The advance of 1500 pays the one night in full, so the stay itself leaves nothing to owe.
  seed_stay("b1", json::array{"r1"}, {{"advancePayment", 1500}});
  seed_tab("o1", "b1", 400);
  // This is a copy of the whole document, so a later change in the store would show as a
  // difference.
  const auto before = store_->document();
  // Tab o1 is open but not chosen, so it does not count as outstanding.
  const auto refused = call("checkout_finalize", settlement({{"paymentMode", "Credit"}}));
  EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  EXPECT_EQ(refused.error,
            "Pay Later not applicable — there is no outstanding balance for this booking.");
  EXPECT_EQ(store_->document(), before);

  // The same request passes once the tab is chosen, because its 400 can be put on the guest's
  // account.
  const auto answer = finalize({{"paymentMode", "Credit"}, {"tabIds", json::array{"o1"}}});
  const auto& entries = answer.at("entries").as_array();
  // The tab makes the single entry; a stay balance of zero makes none.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].at("paymentMode"), "Credit");
  EXPECT_EQ(meta(entries[0], "creditCustomerId"), "c1");
  EXPECT_EQ(meta(entries[0], "creditCustomerName"), "Asha Rao");
  EXPECT_EQ(meta(entries[0], "creditCustomerPhone"), "9876543210");
  EXPECT_EQ(ledger_net("l10"), 400);
}

TEST_F(CheckoutFinalizeTest, FinalizingAgainReplacesTheEarlierCheckOutEntries) {
  seed_stay("b1", json::array{"r1"}, {{"advancePayment", 2000}});
  // This entry must be recognised by its category, so its kind is overwritten with one that says
  // nothing about a check-out.
  auto bill = posting("p3", "b1", "advance_settlement", 100);
  bill["metadata"].as_object()["type"] = "other";
  bill["category"] = "Bill Settlement";
  // Five entries are results of an earlier check-out of b1 and must go: p1, p2, p4, p5 and the
  // bill. The advance p6 is money received before, and p7 belongs to another booking, so both
  // stay.
  seed({{"transactions", json::array{posting("p1", "b1", "checkout_balance", 900),
                                     posting("p2", "b1", "discount", 50),
                                     posting("p4", "b1", "refund_overpayment", 500),
                                     posting("p5", "b1", "checkout_revenue", 700), bill,
                                     posting("p6", "b1", "advance_received", 2000),
                                     posting("p7", "b9", "checkout_balance", 300)}}});
  finalize();  // advance 2000 on a 1500 bill: a refund of 500

  json::array ids;
  for (const auto& p : stored("transactions")) ids.push_back(p.at("id"));
  // The new refund goes first and the kept entries follow in their old order.
  EXPECT_EQ(ids, (json::array{std::to_string(now()), "p6", "p7"}));
  EXPECT_EQ(
      by_kind(postings_of("b1")),
      (std::map<std::string, double>{{"refund_overpayment", 500}, {"advance_received", 2000}}));
  EXPECT_EQ(last_audit().at("metadata").at("replacedPriorEntries"), 5);

  // Checked out again (as a repair would leave it): still one refund.
  seed_stay("b1", json::array{"r1"}, {{"advancePayment", 2000}});
  // The clock moves on so that the second refund gets an id of its own.
  set_now(now() + 5000);
  finalize();
  // The refund stays at 500; if the first one had been kept, the sum would be 1000.
  EXPECT_EQ(
      by_kind(postings_of("b1")),
      (std::map<std::string, double>{{"refund_overpayment", 500}, {"advance_received", 2000}}));
}

TEST_F(CheckoutFinalizeTest, APayLaterStaySettledByTheGuestKeepsItsMethod) {
  const json::object debtor{{"creditCustomerId", "c1"}};
  auto settled = posting("s1", "b0", "debtor_settlement", 1500, "Cash", debtor);
  // A settlement by the guest names no booking, so it can be matched only through
  // creditCustomerId.
  settled["metadata"].as_object().erase("bookingId");
  seed({{"transactions",
         json::array{settled, posting("p1", "b1", "checkout_balance", 1500, "Credit", debtor)}}});
  const auto before = store_->document();
  // Each method other than Credit is refused, since it would take away the debt that the guest's
  // settlement has already paid.
  for (const char* mode : {"Cash", "Online", "Bank"}) {
    const auto refused = call("checkout_finalize", settlement({{"paymentMode", mode}}));
    EXPECT_EQ(refused.kind, ErrorKind::Invalid) << mode;
    EXPECT_EQ(refused.error,
              "This booking was checked out on Pay Later and a settlement already exists for the "
              "guest. Reverse the settlement (Finance → Sundry Debtors → delete the settlement "
              "entry) before changing the payment mode.");
  }
  EXPECT_EQ(store_->document(), before);
  // Finalizing again on Credit leaves the debt in place, so it is allowed.
  EXPECT_EQ(finalize({{"paymentMode", "Credit"}}).at("booking").at("paymentMode"), "Credit");

  // Without a settlement for that guest the method may change.
  seed_stay("b1", json::array{"r1"});
  // This seed replaces the whole transaction list, so the guest's settlement is gone and only the
  // Pay Later balance remains.
  seed({{"transactions",
         json::array{posting("p1", "b1", "checkout_balance", 1500, "Credit", debtor)}}});
  EXPECT_EQ(finalize().at("booking").at("paymentMode"), "Cash");
}

TEST_F(CheckoutFinalizeTest, RefusalsChangeNothing) {
  seed_tab("o1", "b1", 400);
  const auto before = store_->document();
  // The rows cover a day that does not exist, a time in the wrong form, a reason made of blanks
  // and a discount that is too high. The limit in the last one is the stay's 1500 alone; the 400
  // of the chosen tab does not raise it.
  struct Case {
    json::object with;
    const char* error;
  } cases[] = {
      {{{"checkOutDate", "2026-02-30"}}, "Please enter a valid check-out date and time"},
      {{{"checkOutTime", "7pm"}}, "Please enter a valid check-out date and time"},
      {{{"discount", 100}, {"discountReason", "   "}}, "Please enter a reason for the discount"},
      // 5000 off a 1500 stay would pay out money never received
      {{{"discount", 5000}, {"discountReason", "x"}, {"tabIds", json::array{"o1"}}},
       "Discount cannot exceed the bill (₹1,500)"},
  };
  for (const auto& c : cases) {
    const auto answer = call("checkout_finalize", settlement(c.with));
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << c.error;
    EXPECT_EQ(answer.error, c.error);
  }
  // One comparison after the loop is enough, because a change made by any row would still show
  // here.
  EXPECT_EQ(store_->document(), before);
  // The whole stay may be taken off; a reason typed with no discount stays.
  EXPECT_EQ(
      finalize({{"discount", 1500}, {"discountReason", "Comp"}}).at("booking").at("totalBill"), 0);
}

TEST_F(CheckoutFinalizeTest, AFailedWriteLeavesEverythingAsItWas) {
  seed_tab("o1", "b1", 400);
  // Memory and disk are recorded separately, since a failed write could leave the two disagreeing.
  const auto before = store_->document();
  const auto on_disk = db_document();
  std::filesystem::create_directory(data_dir() / "db.tmp");  // the write cannot create its file
  const auto answer = call("checkout_finalize", settlement({{"tabIds", json::array{"o1"}}}));
  // Failed marks a write error, as opposed to the Invalid of a refused request.
  EXPECT_EQ(answer.kind, ErrorKind::Failed);
  // Only the prefix is compared, because the rest of the text depends on what went wrong.
  EXPECT_TRUE(answer.error.starts_with("Checkout failed: ")) << answer.error;
  // The change must be undone in memory as well; otherwise the booking would look closed until the
  // data was loaded again.
  EXPECT_EQ(store_->document(), before);
  EXPECT_EQ(db_document(), on_disk);

  std::filesystem::remove(data_dir() / "db.tmp");
  // The same request works once the obstacle is gone, which shows that the booking was still
  // checked in and the tab still open.
  EXPECT_EQ(finalize({{"tabIds", json::array{"o1"}}}).at("tabsSettled").as_array().size(), 1u);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
