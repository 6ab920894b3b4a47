// The booking maintenance tools: counter override, the void register
// (restore and manual stub) and the booking & room repair.
#include <gtest/gtest.h>

#include "tests/frontoffice/history/history_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Makes bookings with ids from prefix1 to prefixN; a count of 0 gives an empty list, which the
// drift cases use.
json::array bookings_numbered(int count, const char* prefix) {
  json::array list;
  for (int i = 1; i <= count; ++i) {
    // The id needs a named string, because booking() takes a pointer that must stay valid during
    // the call.
    const std::string id = std::string(prefix) + std::to_string(i);
    list.push_back(booking(id.c_str(), "c1", {}, "advance", "2026-03-01T09:00:00.000Z"));
  }
  return list;
}

// Adds nothing to the fixture; it groups the counter tests under their own name.
class CounterTest : public HistoryTest {};

// The drift is the counter minus the bookings on file, and the next receipt is the counter plus
// one. With counter 5 and no bookings the drift is +5 and still normal; at 6 it becomes a
// significant gap. The size counts, not the sign: 0 − 6 = -6 is significant too. A drift of zero
// is worded without a sign.
TEST_F(CounterTest, DriftIsWordedAroundTheThresholdOfFive) {
  const struct {
    int counter, bookings;
    const char *next, *drift, *verdict;
  } cases[] = {
      {5, 0, "#6", "+5", "Looks normal"},    {6, 0, "#7", "+6", "Significant gap"},
      {12, 12, "#13", "0", "Looks normal"},  {1, 3, "#2", "-2", "Looks normal"},
      {0, 6, "#1", "-6", "Significant gap"},
  };
  for (const auto& c : cases) {
    // The counter is set on the store directly, since the command has rules of its own about which
    // values it accepts.
    store_->set_booking_counter(c.counter);
    seed({{"bookings", bookings_numbered(c.bookings, "b")}});
    const auto status = ok("booking_counter_get");
    EXPECT_EQ(status.at("counter"), c.counter);
    EXPECT_EQ(status.at("bookingsOnFile"), c.bookings);
    EXPECT_EQ(status.at("nextReceipt"), c.next);
    EXPECT_EQ(status.at("driftText"), c.drift);
    EXPECT_EQ(status.at("verdict"), c.verdict);
  }
}

// 7.9 is cut to 7, not rounded to 8. Going down from 20 is allowed here because b1 to b3 do not
// carry receipt numbers of today.
TEST_F(CounterTest, OverrideStoresTheFloorAndIsRecorded) {
  store_->set_booking_counter(20);
  seed({{"bookings", bookings_numbered(3, "b")}});
  const auto status = ok("booking_counter_set", {{"value", 7.9}});
  EXPECT_EQ(status.at("counter"), 7);
  EXPECT_EQ(status.at("nextReceipt"), "#8");
  EXPECT_EQ(store_->read("bookingCounter"), 7);
  const auto audit = last_audit();
  EXPECT_EQ(audit.at("category"), "system");
  EXPECT_EQ(audit.at("action"), "config");
  EXPECT_EQ(audit.at("summary"), "Booking counter manually set to 7 (was 20)");
  // The audit entry keeps the old value, the new one and the number of bookings, enough to follow
  // the change later.
  EXPECT_EQ(audit.at("metadata"), (json::object{{"from", 20}, {"to", 7}, {"bookings", 3}}));

  // A negative number, a text and null get the same refusal, and the counter must still be 7 after
  // all three.
  for (const json::value& bad : {json::value(-1), json::value("abc"), json::value(nullptr)}) {
    const auto refused = call("booking_counter_set", {{"value", bad}});
    EXPECT_EQ(refused.error, "Enter a non-negative integer") << json::serialize(bad);
    EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  }
  EXPECT_EQ(store_->read("bookingCounter"), 7);
}

TEST_F(CounterTest, OverrideNeverReissuesAReceiptOfToday) {
  // Today is 14 Mar 2026: serial 12 is on file and 15 in the void register;
  // yesterday's 40 does not count.
  auto today = bookings_numbered(1, "260314-HTL-00");
  // The generated id ends in 001, so it is replaced by one with a four-digit serial of today.
  today[0].as_object()["id"] = "260314-HTL-0012";
  // If the date part were ignored, this serial 40 would raise the limit and even 15 would be
  // refused.
  today.push_back(booking("260313-HTL-0040", "c1", {}, "advance", "2026-03-13T09:00:00.000Z"));
  // Starts above the values tried below, so both of them lower the counter.
  store_->set_booking_counter(30);
  seed({{"bookings", today},
        {"voidedBookings",
         json::array{json::object{{"id", "v1"}, {"bookingId", "260314-HTL-0015"}}}}});
  // 14 lies above the serial on file (12) but below the voided one (15), so this refusal proves
  // that the void register is read too.
  const auto refused = call("booking_counter_set", {{"value", 14}});
  EXPECT_EQ(refused.error,
            "Receipt #15 was already issued today — the counter cannot be set below 15");
  EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  EXPECT_EQ(store_->read("bookingCounter"), 30);
  // 15 itself is accepted, because the next receipt is then 16 and nothing is issued twice.
  EXPECT_EQ(ok("booking_counter_set", {{"value", 15}}).at("nextReceipt"), "#16");
}

// A void record of `copy` as a deletion leaves it.
json::object void_of(const char* id, json::object copy, bool with_guest, int removed) {
  // bookingId must stand before originalBooking: the entries are built in order, and the later one
  // moves the copy away.
  json::object record{{"id", id},
                      {"bookingId", copy.at("id")},
                      {"deletedAt", local_at(2026, 3, 5, 14, 30)},
                      {"originalBooking", std::move(copy)},
                      {"deletedTransactionCount", removed}};
  // Without a guest the key is left off, as a deletion does when the customer is not on file.
  if (with_guest) record["originalCustomer"] = customer("c9", "Asha Rao", "9876543210");
  return record;
}

// A finished stay in room r1 with no totalBill. From 1 Mar 12:00 to 3 Mar 11:00 is 47 hours,
// counted as two nights; at 1000 a night a fresh price comes to 2000. Tests that need another
// figure set it on the returned copy.
json::object finished(const char* id) {
  auto copy = booking(id, "c9", {"r1"}, "checked-out", local_at(2026, 3, 1, 9, 0).c_str());
  copy["checkInDate"] = local_at(2026, 3, 1, 12, 0);
  copy["checkOutDate"] = local_at(2026, 3, 3, 11, 0);  // two nights
  return copy;
}

// Starts with an empty customer list, so a restore has to bring the guest back from the void
// record. Room r1 must exist, as its type gives the price when the copy holds no bill.
class VoidRegisterTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    seed({{"rooms", json::array{room("r1", "101", "1st Floor", "t1", "available")}},
          {"customers", json::array{}},
          {"transactions", json::array{}}});
  }
  // Replaces the register, so each round of a looped test finds its own record at index 0.
  void seed_voids(json::array records) { seed({{"voidedBookings", std::move(records)}}); }
};

// The three records cover the wordings: a guest with several entries and a bill, no guest with a
// single entry and no bill, and a resolved stub.
TEST_F(VoidRegisterTest, RecordsAreListedWithTheirWordedLines) {
  auto billed = finished("b1");
  billed["totalBill"] = 4000;
  // A resolved record is worded from resolvedAt and the name in the stub, so its line shows 8 Mar
  // and not the deletion date of 5 Mar.
  auto stubbed = void_of("v3", finished("b3"), false, 0);
  stubbed["resolved"] = true;
  stubbed["resolvedAction"] = "stubbed";
  stubbed["resolvedAt"] = local_at(2026, 3, 8, 15, 30);
  stubbed["manualStub"] = json::object{{"guestName", "No-show"}};
  seed_voids({void_of("v1", billed, true, 3), void_of("v2", finished("b2"), false, 1), stubbed});
  const auto list = ok("voided_bookings_list");
  EXPECT_EQ(list.at("openCount"), 2);
  EXPECT_EQ(list.at("resolvedCount"), 1);
  EXPECT_EQ(list.at("total"), 3);
  EXPECT_EQ(list.at("open").at(0).at("line"),
            "Deleted 05 Mar 2026 14:30 — was Asha Rao — 3 ledger entries removed");
  EXPECT_EQ(list.at("open").at(0).at("bill"), "Original bill: ₹4,000");
  // Without a guest the "was" part is dropped, and a count of one takes the singular "entry".
  EXPECT_EQ(list.at("open").at(1).at("line"), "Deleted 05 Mar 2026 14:30 — 1 ledger entry removed");
  // A copy without totalBill gives null here; the list does not work out a price as a restore
  // does.
  EXPECT_EQ(list.at("open").at(1).at("bill"), nullptr);
  EXPECT_EQ(list.at("resolved").at(0).at("line"), "Stubbed on 08 Mar 2026 15:30 — No-show");
  EXPECT_EQ(list.at("resolved").at(0).at("bookingId"), "b3");
}

// The parts of a restored posting that the cases compare. The suffix is the tail of its id and
// tells what kind it is: advance, balance, discount or refund. is_debit is true for the discount
// and the refund, which run against the money received.
struct Posted {
  std::string suffix;
  double amount;
  bool is_debit;
  std::string mode;
  std::string description;
  bool operator==(const Posted&) const = default;
};

// Lets GoogleTest print readable postings when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Posted& p) {
  return os << p.suffix << " " << p.amount << (p.is_debit ? " Dr " : " Cr ") << p.mode << " "
            << p.description;
}

// The kept bill is what was left after advance and discount. The balance is therefore posted with
// the discount added back and the discount as a separate debit: 3000 + 500 = 3500, less 500. A
// bill of -300 means that the advance was too high, so 300 is refunded and no balance is posted. A
// bill of 0 adds no posting beside the advance.
TEST_F(VoidRegisterTest, RestoreBooksTheStayAsItWasSettled) {
  // Takes the copy by value and overwrites or adds the given fields, so each case states just what
  // differs from a plain finished stay.
  const auto with = [](json::object copy, json::object fields) {
    for (auto& field : fields) copy[field.key()] = field.value();
    return copy;
  };
  // In the case without a bill the stay is priced again: 2 × 1000 − 499.6 − 100 = 1400.4, plus the
  // discount of 100 gives 1500.4, posted as 1500. The advance of 499.6 is posted as 500. The
  // reservation has a totalBill of 9 that must be ignored, because it was never checked out. In
  // the first case the advance is Cash although the stay was settled by Bank: the two payment
  // modes are separate.
  const struct {
    const char* name;
    json::object copy;
    std::vector<Posted> expected;
  } cases[] = {
      {"balance with a discount and its reason",
       with(finished("b1"), {{"totalBill", 3000},
                             {"advancePayment", 1000},
                             {"discount", 500},
                             {"discountReason", "Repeat guest"},
                             {"paymentMode", "Bank"}}),
       {{"_adv", 1000, false, "Cash", "Advance — b1 (restored from void register)"},
        {"_bal", 3500, false, "Bank", "Checkout balance — b1 (restored from void register)"},
        {"_disc", 500, true, "Bank", "Discount — b1 — Repeat guest (restored)"}}},
      {"advance above the bill: a refund, no balance",
       with(finished("b2"),
            {{"totalBill", -300}, {"advancePayment", 2000}, {"advancePaymentMode", "Online"}}),
       {{"_adv", 2000, false, "Online", "Advance — b2 (restored from void register)"},
        {"_rfnd", 300, true, "Cash", "Refund — b2 (restored, advance exceeded bill)"}}},
      {"bill exactly covered by the advance",
       with(finished("b3"), {{"totalBill", 0}, {"advancePayment", 2000}}),
       {{"_adv", 2000, false, "Cash", "Advance — b3 (restored from void register)"}}},
      {"no bill kept: re-priced, discount without a reason",
       with(finished("b4"), {{"advancePayment", 499.6}, {"discount", 100}}),
       {{"_adv", 500, false, "Cash", "Advance — b4 (restored from void register)"},
        {"_bal", 1500, false, "Cash", "Checkout balance — b4 (restored from void register)"},
        {"_disc", 100, true, "Cash", "Discount — b4 (restored)"}}},
      {"a reservation: its advance only",
       with(finished("b5"), {{"status", "advance"}, {"advancePayment", 700}, {"totalBill", 9}}),
       {{"_adv", 700, false, "Cash", "Advance — b5 (restored from void register)"}}},
  };
  for (const auto& c : cases) {
    seed_voids({void_of("v1", c.copy, true, 2)});
    // Both lists are emptied because the checks read the first booking and compare the full set of
    // postings. Customers are not cleared, so from the second round on the guest is already there.
    seed({{"bookings", json::array{}}, {"transactions", json::array{}}});
    const auto done = ok("voided_booking_restore", {{"id", "v1"}});
    EXPECT_EQ(done.at("bookingId"), c.copy.at("id")) << c.name;
    std::vector<Posted> posted;
    for (const auto& entry : stored("transactions")) {
      const auto& t = entry.as_object();
      const std::string id(t.at("id").as_string());
      // The id is cut at its first underscore, which it must contain, since substr throws when
      // find reports nothing. The part in front is not compared.
      posted.push_back({id.substr(id.find('_')), t.at("amount").to_number<double>(),
                        t.at("isDebit").as_bool(), std::string(t.at("paymentMode").as_string()),
                        std::string(t.at("description").as_string())});
      EXPECT_EQ(t.at("metadata").at("bookingId"), c.copy.at("id")) << c.name;
      EXPECT_EQ(t.at("metadata").at("restored"), true) << c.name;
      // The amount must be stored as an integer; the comparison above converts to double and would
      // not notice 500.0.
      EXPECT_TRUE(t.at("amount").is_int64()) << c.name << ": whole rupees";
    }
    EXPECT_EQ(posted, c.expected) << c.name;
    // The answer has to report as many postings as were stored.
    EXPECT_EQ(done.at("transactions").as_array().size(), c.expected.size()) << c.name;
    // The booking copy keeps its own figures.
    EXPECT_EQ(stored("bookings").at(0), c.copy) << c.name;
  }
}

// The guest returns under the old id c9, which the booking copy still refers to; a new id would
// break that link.
TEST_F(VoidRegisterTest, RestoreAddsTheGuestBackAndResolvesTheGap) {
  auto copy = finished("b1");
  copy["totalBill"] = 1200;
  // With Credit the balance is owed by someone, so the posting must name the guest by id, name and
  // phone.
  copy["paymentMode"] = "Credit";
  seed_voids({void_of("v1", copy, true, 1)});
  ok("voided_booking_restore", {{"id", "v1"}});
  EXPECT_EQ(stored("customers").at(0).at("id"), "c9");
  // The copy has no advance, so the balance is the first posting.
  const auto balance = stored("transactions").at(0).as_object();
  EXPECT_EQ(balance.at("ledgerId"), "l3");
  EXPECT_EQ(balance.at("receiptNo"), "b1");
  EXPECT_EQ(balance.at("metadata").at("type"), "checkout_balance");
  EXPECT_EQ(balance.at("metadata").at("creditCustomerId"), "c9");
  EXPECT_EQ(balance.at("metadata").at("creditCustomerName"), "Asha Rao");
  EXPECT_EQ(balance.at("metadata").at("creditCustomerPhone"), "9876543210");
  const auto record = stored("voidedBookings").at(0).as_object();
  // Resolving the record closes the gap, and a second restore of it is then refused.
  EXPECT_EQ(record.at("resolved"), true);
  EXPECT_EQ(record.at("resolvedAction"), "restored");
  EXPECT_EQ(last_audit().at("summary"), "Restored booking b1 from void register");
  EXPECT_EQ(last_audit().at("metadata").at("customerName"), "Asha Rao");
}

// After the first restore, v1 is resolved and its booking b1 is on file again, so two refusals
// could apply. The expected text fixes the order: the resolved state is checked before the clash
// of ids. v2 is still open, and its b2 was on file from the start, so it reaches the clash.
TEST_F(VoidRegisterTest, RefusalsComeInOrderAndChangeNothing) {
  auto taken = finished("b2");
  seed_voids({void_of("v1", finished("b1"), true, 0), void_of("v2", taken, false, 0)});
  seed({{"bookings", json::array{taken}}});
  ok("voided_booking_restore", {{"id", "v1"}});
  // Taken after the successful restore, so it covers the refused calls alone.
  const auto before = db_document();
  const struct {
    const char* id;
    const char* error;
  } cases[] = {
      {"nope", "Void record not found"},
      {"v1", "This gap is already resolved"},
      {"v2", "A booking with this ID already exists — cannot restore over it."},
  };
  for (const auto& c : cases) {
    const auto refused = call("voided_booking_restore", {{"id", c.id}});
    EXPECT_EQ(refused.error, c.error);
    EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  }
  // The guest name would do for a stub, so the resolved state is what refuses this call.
  const auto stub =
      call("voided_booking_stub", {{"id", "v1"}, {"guestName", "x"}, {"amount", ""}, {"note", ""}});
  EXPECT_EQ(stub.error, "This gap is already resolved");
  EXPECT_EQ(db_document(), before);
}

// A stub needs a name or a note, and spaces alone count as neither. Names are trimmed before they
// are stored. With only a note the name becomes "(unnamed)" and the audit summary says "note
// only". The amount arrives as text and may be empty; "12a" and "-5" get the same error.
TEST_F(VoidRegisterTest, ManualStubsCloseTheGap) {
  const struct {
    const char *label, *amount, *note;
    const char* error;  // nullptr: saved
    const char* stored_name;
    const char* summary;
  } cases[] = {
      {"  No-show ", "250.5", "", nullptr, "No-show", "Stubbed void b1 — No-show"},
      {" ", "", "Guest never came", nullptr, "(unnamed)", "Stubbed void b1 — note only"},
      {"", "", "  ", "Please provide at least a guest name or a note.", nullptr, nullptr},
      {"Walk-out", "12a", "", "Amount must be a number", nullptr, nullptr},
      {"Walk-out", "-5", "", "Amount must be a number", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh open record, since a saved stub resolves it and the next one would
    // be refused.
    seed_voids({void_of("v1", finished("b1"), false, 0)});
    const auto answer =
        call("voided_booking_stub",
             {{"id", "v1"}, {"guestName", c.label}, {"amount", c.amount}, {"note", c.note}});
    if (c.error != nullptr) {
      EXPECT_EQ(answer.error, c.error) << c.label;
      // A refused stub must leave the gap open.
      EXPECT_FALSE(stored("voidedBookings").at(0).as_object().contains("resolved"));
      continue;
    }
    // ASSERT stops the test here, because the lines below read a result that a failed call would
    // not give.
    ASSERT_TRUE(answer.ok) << answer.error;
    const auto& stub = answer.result.at("manualStub").as_object();
    EXPECT_EQ(answer.result.at("resolvedAction"), "stubbed");
    EXPECT_EQ(stub.at("guestName"), c.stored_name);
    // An empty amount leaves the key out instead of storing zero.
    EXPECT_EQ(stub.contains("amount"), *c.amount != '\0');
    // The answer is the stored record itself, so a caller can show it without reading the register
    // again.
    EXPECT_EQ(stored("voidedBookings").at(0), answer.result);
    EXPECT_EQ(last_audit().at("summary"), c.summary);
  }
  // The last entry is still that of the second case: the three refused stubs after it recorded
  // nothing.
  EXPECT_EQ(last_audit().at("metadata").at("note"), "Guest never came");
}

// A restore touches bookings, customers, postings and the register, so a partial write would leave
// them at odds with each other.
TEST_F(VoidRegisterTest, AFailedRestoreWritesNothingAndALandedOneIsWhole) {
  auto copy = finished("b1");
  // An advance makes the restore post two entries: 500, and a balance of 2000 − 500 = 1500.
  copy["advancePayment"] = 500;
  seed_voids({void_of("v1", copy, true, 1)});
  const auto before = db_document();
  break_the_disk();
  EXPECT_FALSE(call("voided_booking_restore", {{"id", "v1"}}).ok);
  EXPECT_EQ(db_document(), before);
  // The store's own document must be rolled back too, or the retry below would meet a booking that
  // already exists.
  EXPECT_EQ(store_->document(), before);
  mend_the_disk();

  // One save holds the whole change with its audit entry: nothing is left
  // to a later write that could fail.
  ok("voided_booking_restore", {{"id", "v1"}});
  // The counts would be higher if the failed try had left anything behind.
  const auto after = db_document();
  EXPECT_EQ(after.at("bookings").as_array().size(), 1u);
  EXPECT_EQ(after.at("customers").as_array().size(), 1u);
  EXPECT_EQ(after.at("transactions").as_array().size(), 2u);  // advance and balance
  EXPECT_EQ(after.at("voidedBookings").at(0).at("resolved"), true);
  EXPECT_EQ(after.at("auditLogs").at(0).at("summary"), "Restored booking b1 from void register");
}

// The data holds one example of each kind of issue next to sound records. Room r1 is occupied but
// its one booking has checked out. b2 is checked in yet has a checkout posting. b3 is checked out
// without any posting. b4 names two rooms that do not exist. b1 in room r2 is in order and must
// not be reported.
class RepairTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    seed({{"rooms", json::array{room("r1", "101", "1", "t1", "occupied"),
                                room("r2", "102", "1", "t1", "occupied"),
                                room("r3", "103", "1", "t1", "occupied"),
                                room("r4", "104", "1", "t1", "available")}},
          {"bookings", json::array{booking("b1", "c1", {"r2"}, "checked-in", "2026-03-10"),
                                   booking("b2", "c1", {"r3", "r4"}, "checked-in", "2026-03-10"),
                                   booking("b3", "c1", {"r1"}, "checked-out", "2026-03-01"),
                                   booking("b4", "c1", {"r9", "r8"}, "advance", "2026-03-20")}},
          {"transactions",
           json::array{json::object{
               {"id", "t1"},
               {"amount", 900},
               {"metadata", json::object{{"bookingId", "b2"}, {"type", "checkout_balance"}}}}}}});
  }
  // Runs a new audit on each call, so tests can compare the issues before and after a change.
  std::vector<std::string> issue_ids() {
    std::vector<std::string> out;
    const auto audit = ok("booking_repair_audit");
    for (const auto& issue : audit.at("issues").as_array())
      out.emplace_back(issue.at("id").as_string());
    return out;
  }
};

// An issue id joins its kind with the id of the room or booking, which is how the apply command is
// told what to fix.
TEST_F(RepairTest, AuditFindsEachKindInOrder) {
  const auto audit = ok("booking_repair_audit");
  EXPECT_EQ(issue_ids(), (std::vector<std::string>{"stuck_room_r1", "unfinished_b2", "noledger_b3",
                                                   "invalidroom_b4"}));
  // The summary counts three kinds; the warning about deleted rooms appears in the list but not
  // here.
  EXPECT_EQ(audit.at("summary"), "Stuck rooms: 1 · Unfinished: 1 · Missing ledgers: 1");
  const auto& issues = audit.at("issues").as_array();
  EXPECT_EQ(issues.at(0).at("title"), "Room 101 is stuck OCCUPIED");
  EXPECT_EQ(issues.at(0).at("autoFix"), true);
  EXPECT_EQ(issues.at(1).at("title"),
            "Booking b2 has checkout transactions but status is still 'checked-in'");
  // A lost ledger entry cannot be made up from the data, so it is left to a person.
  EXPECT_EQ(issues.at(2).at("autoFix"), false);
  EXPECT_EQ(issues.at(3).at("severity"), "warning");
  // The rooms are named in the order the booking holds them: r9, then r8.
  EXPECT_EQ(issues.at(3).at("title"), "Booking b4 references 2 deleted room(s)");
  EXPECT_EQ(issues.at(3).at("detail"),
            "Room IDs not found in the rooms list: r9, r8. The booking is still valid but those "
            "room slots are gone.");
}

TEST_F(RepairTest, TheAuditFollowsNewPostings) {
  // This audit runs before the posting is added, so a result kept from it would show below as a
  // stale noledger_b3.
  EXPECT_EQ(issue_ids().at(2), "noledger_b3");
  auto postings = stored("transactions");
  postings.push_back(
      json::object{{"id", "t2"},
                   {"amount", 500},
                   {"metadata", json::object{{"bookingId", "b3"}, {"type", "checkout_balance"}}}});
  seed({{"transactions", postings}});
  // b3 has already checked out, so its new checkout posting settles the issue and does not make it
  // unfinished.
  EXPECT_EQ(issue_ids(),
            (std::vector<std::string>{"stuck_room_r1", "unfinished_b2", "invalidroom_b4"}));
}

TEST_F(RepairTest, ApplyFixesTheTickedIssuesInOneWrite) {
  // An issue that needs a person is no valid choice on its own, so the call is refused.
  const auto refused = call("booking_repair_apply", {{"issueIds", json::array{"noledger_b3"}}});
  EXPECT_EQ(refused.error, "Pick at least one auto-fixable issue.");
  EXPECT_EQ(refused.kind, ErrorKind::Invalid);

  // Mixed with fixable issues, noledger_b3 is passed over without an error, and two of the three
  // are applied.
  const auto done =
      ok("booking_repair_apply",
         {{"issueIds", json::array{"stuck_room_r1", "unfinished_b2", "noledger_b3"}}});
  // The answer gives room numbers, not ids: 101 was stuck and 103 belongs to b2. Room 104 is also
  // in b2 but was not occupied, so it is not listed.
  EXPECT_EQ(done, (json::object{{"applied", 2},
                                {"rooms", json::array{"101", "103"}},
                                {"bookings", json::array{"b2"}}}));
  std::vector<std::string> statuses;
  for (const auto& r : stored("rooms")) statuses.emplace_back(r.at("status").as_string());
  // The unfinished stay's occupied room goes to cleaning; its other room is left alone.
  EXPECT_EQ(statuses, (std::vector<std::string>{"available", "occupied", "cleaning", "available"}));
  EXPECT_EQ(stored("bookings").at(1).at("status"), "checked-out");
  EXPECT_EQ(last_audit().at("summary"), "Booking audit: applied 2 repair(s)");
  EXPECT_EQ(last_audit().at("metadata").at("kinds"),
            (json::array{"stuck_occupied_room", "unfinished_checkout"}));
  // b2 now lacks no ledger; b3 still needs a person.
  EXPECT_EQ(issue_ids(), (std::vector<std::string>{"noledger_b3", "invalidroom_b4"}));
}

TEST_F(RepairTest, ApplyWorksOnCurrentData) {
  // Room 101 was taken by a guest after the audit was shown.
  auto bookings = stored("bookings");
  // With b5 checked in to r1 the room is rightly occupied and the ticked issue no longer exists.
  bookings.push_back(booking("b5", "c1", {"r1"}, "checked-in", "2026-03-14"));
  seed({{"bookings", bookings}});
  const auto audits_before = store_->read("auditLogs").as_array().size();
  const auto before = db_document();
  // The outdated choice succeeds with nothing applied, unlike noledger_b3 above, which is refused.
  // Freeing the room on the strength of the old audit would give away a room in use.
  const auto done = ok("booking_repair_apply", {{"issueIds", json::array{"stuck_room_r1"}}});
  EXPECT_EQ(done.at("applied"), 0);
  EXPECT_EQ(stored("rooms").at(0).at("status"), "occupied");
  EXPECT_EQ(db_document(), before);
  // Applying nothing must not add an audit entry.
  EXPECT_EQ(store_->read("auditLogs").as_array().size(), audits_before);
}

// The two fixes change both rooms and bookings, so they have to land together or not at all.
TEST_F(RepairTest, AFailedApplyWritesNothingAndALandedOneIsWhole) {
  const auto before = db_document();
  break_the_disk();
  EXPECT_FALSE(
      call("booking_repair_apply", {{"issueIds", json::array{"stuck_room_r1", "unfinished_b2"}}})
          .ok);
  EXPECT_EQ(db_document(), before);
  mend_the_disk();

  // One save holds the whole change with its audit entry: nothing is left
  // to a later write that could fail.
  ok("booking_repair_apply", {{"issueIds", json::array{"stuck_room_r1", "unfinished_b2"}}});
  const auto after = db_document();
  // Index 0 is the stuck room r1, which becomes available; index 2 is r3 of the unfinished stay,
  // which has to be cleaned first.
  EXPECT_EQ(after.at("rooms").at(0).at("status"), "available");
  EXPECT_EQ(after.at("rooms").at(2).at("status"), "cleaning");
  EXPECT_EQ(after.at("bookings").at(1).at("status"), "checked-out");
  EXPECT_EQ(after.at("auditLogs").at(0).at("summary"), "Booking audit: applied 2 repair(s)");
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
