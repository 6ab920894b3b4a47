// The History view: ranges, search, header sort, worded rows, the report,
// and deletion into the void register.
#include <gtest/gtest.h>

#include "core/common/clock.hpp"
#include "tests/frontoffice/history/history_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;
using access::testing::kDefaultPasskey;

// Builds a finished stay. The check-in text serves twice: as the date argument of booking() and as
// checkInDate, so the two agree in the seeded record.
json::object stay(const char* id, const char* customer_id, json::array rooms, std::string in,
                  std::string out) {
  // `in` is lent as a pointer rather than moved, because the next line still reads it.
  auto record = booking(id, customer_id, std::move(rooms), "checked-out", in.c_str());
  record["checkInDate"] = in;
  record["checkOutDate"] = out;
  return record;
}

// Now is Saturday 14 Mar 2026, 10:00 local; the week runs Mon 9 – Sun 15.
class HistoryViewTest : public HistoryTest {
 protected:
  // The base SetUp must run first: it registers the commands and seeds the catalogue that the
  // report prices from. The six bookings seeded here sit on the edges of the ranges. b6 is still
  // checked in, so it must stay out of the lists and of the checked-out total, which is therefore
  // 5.
  void SetUp() override {
    HistoryTest::SetUp();
    // Leaves 30 seconds before midnight, the last minute that still counts as today. Its stored
    // checkInTime of 13:45 differs on purpose from the 14:00 in checkInDate, so a test can tell
    // which of the two a row shows.
    auto late = stay("260314-HTL-0003", "c1", {"r301"}, local_at(2026, 3, 12, 14, 0),
                     local_at(2026, 3, 14, 23, 59, 30));
    late["checkInTime"] = "13:45";
    // Has no checkInTime, so the report has to take 12:00 from checkInDate. It is also the one
    // stay here with add-ons, services, an advance and a discount.
    auto priced = stay("260220-HTL-0030", "c1", {"r101", "r102"}, local_at(2026, 2, 17, 12, 0),
                       local_at(2026, 2, 20, 10, 0));
    priced["addons"] = json::array{json::object{{"addonId", "a1"}, {"quantity", 2}}};
    priced["services"] = json::array{json::object{{"serviceId", "s1"}, {"quantity", 1}}};
    priced["advancePayment"] = 1500.4;
    priced["discount"] = 500;
    // Females and children are left out, so the report has to fill in a zero for Children.
    priced["members"] = json::object{{"males", 2}};
    priced["totalBill"] = 1;  // what check-out billed; the report re-prices
    // b2 names a customer who is not in the list, which gives the unknown-guest wording, and c3
    // has an empty phone. b3 leaves at 00:00 on Monday 9 Mar, the first instant of the week, and
    // b2 at 00:00 on Sunday 15 Mar, its last day.
    seed({{"rooms", json::array{room("r101", "101", "1st Floor", "t1", "available"),
                                room("r102", "102", "1st Floor", "t2", "available"),
                                room("r301", "301", "3rd Floor", "t1", "available")}},
          {"customers", json::array{customer("c1", "Asha Rao", "9876543210"),
                                    customer("c2", "ravi", "9123"), customer("c3", "Zed", "")}},
          {"bookings",
           json::array{
               late,
               stay("b2", "gone", {"r101"}, local_at(2026, 3, 13, 12, 0),
                    local_at(2026, 3, 15, 0, 0)),
               stay("b3", "c2", {"r102"}, local_at(2026, 3, 8, 12, 0), local_at(2026, 3, 9, 0, 0)),
               priced,
               stay("b5", "c3", {"r101"}, local_at(2025, 12, 30, 12, 0),
                    local_at(2025, 12, 31, 23, 0)),
               booking("b6", "c1", {"r301"}, "checked-in", "2026-03-13T09:00:00.000Z")}}});
  }

  // Returns the ids in the order the command lists them, so a comparison checks the filter and the
  // sorting at once.
  std::vector<std::string> ids(json::object args) {
    std::vector<std::string> out;
    // The answer is kept in a local because the loop walks an array inside it; a temporary could
    // be gone before the first row is read.
    const auto list = ok("history_list", args);
    for (const auto& row : list.at("rows").as_array()) out.emplace_back(row.at("id").as_string());
    return out;
  }
};

using Ids = std::vector<std::string>;

// The check-out time decides the range, not the check-in: b3 arrived on Sunday 8 Mar but left on
// Monday 9 Mar, so it belongs to this week. The default order is latest check-out first. In the
// custom case both end days count whole, so 20 Feb 10:00 and 9 Mar 00:00 are in. A range whose end
// lies before its start gives no rows rather than an error.
TEST_F(HistoryViewTest, RangesIncludeTheirBoundsInLocalTime) {
  const struct {
    json::object args;
    Ids expected;
  } cases[] = {
      {{{"range", "all"}}, {"b2", "260314-HTL-0003", "b3", "260220-HTL-0030", "b5"}},
      // 23:59:30 is today; 00:00 tomorrow is not.
      {{{"range", "today"}}, {"260314-HTL-0003"}},
      {{{"range", "week"}}, {"b2", "260314-HTL-0003", "b3"}},
      {{{"range", "month"}}, {"b2", "260314-HTL-0003", "b3"}},
      {{{"range", "year"}}, {"b2", "260314-HTL-0003", "b3", "260220-HTL-0030"}},
      {{{"range", "custom"}, {"from", "2026-02-20"}, {"to", "2026-03-09"}},
       {"b3", "260220-HTL-0030"}},
      {{{"range", "custom"}, {"from", "2026-03-10"}, {"to", "2026-03-01"}}, {}},
  };
  // The arguments are printed on failure, since the cases have no names of their own.
  for (const auto& c : cases) EXPECT_EQ(ids(c.args), c.expected) << json::serialize(c.args);
}

// Matching ignores case and takes any part of the text. Rooms are searched as numbers joined by a
// comma without a space, although a row shows them as "101, 102". The search for "unknown" finds
// nothing, so the placeholder name of b2 is not searchable.
TEST_F(HistoryViewTest, SearchLooksAtGuestPhoneIdAndRooms) {
  const struct {
    const char* search;
    Ids expected;
  } cases[] = {
      {"30", {"260314-HTL-0003", "260220-HTL-0030"}},  // room 301, and an id with 30
      {"ASHA", {"260314-HTL-0003", "260220-HTL-0030"}},
      {"9123", {"b3"}},
      {"101,102", {"260220-HTL-0030"}},
      {"htl-0003", {"260314-HTL-0003"}},
      {"unknown", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ids({{"range", "all"}, {"search", c.search}}), c.expected) << c.search;
}

// Names compare without regard to case: ravi comes before Zed, while plain byte order would put
// the capital Z first. The two Asha Rao stays keep the default order in both directions, so
// descending is not simply the ascending list turned round. b2 has no guest and stays last both
// ways.
TEST_F(HistoryViewTest, HeaderSortPutsEmptyValuesLastBothWays) {
  EXPECT_EQ(ids({{"range", "all"}, {"sortColumn", "guest"}, {"sortDirection", "asc"}}),
            (Ids{"260314-HTL-0003", "260220-HTL-0030", "b3", "b5", "b2"}));
  EXPECT_EQ(ids({{"range", "all"}, {"sortColumn", "guest"}, {"sortDirection", "desc"}}),
            (Ids{"b5", "b3", "260314-HTL-0003", "260220-HTL-0030", "b2"}));
  // Ascending check-out is the exact reverse of the default order, as no two stays here end at the
  // same moment.
  EXPECT_EQ(ids({{"range", "all"}, {"sortColumn", "checkOut"}, {"sortDirection", "asc"}}),
            (Ids{"b5", "260220-HTL-0030", "b3", "260314-HTL-0003", "b2"}));
  // Of "101, 102" and "101" the longer text is the greater, so descending puts 260220-HTL-0030
  // ahead of b2 and b5. Those two tie on 101 and keep the default order.
  EXPECT_EQ(ids({{"range", "all"}, {"sortColumn", "rooms"}, {"sortDirection", "desc"}}),
            (Ids{"260314-HTL-0003", "b3", "260220-HTL-0030", "b2", "b5"}));
  // An unknown column is refused, not quietly replaced by the default order.
  const auto bad = call("history_list", {{"range", "all"}, {"sortColumn", "price"}});
  EXPECT_EQ(bad.kind, ErrorKind::Invalid);
}

// The count covers the rows in the range, while checkedOutTotal covers the finished stays of the
// whole list: 3 of 5 here.
TEST_F(HistoryViewTest, RowsComeWorded) {
  const auto list = ok("history_list", {{"range", "week"}});
  EXPECT_EQ(list.at("count"), 3);
  EXPECT_EQ(list.at("checkedOutTotal"), 5);
  // Comparing the whole object also fails on an extra or lost key. The check-in time is the stored
  // 13:45, not the 14:00 of checkInDate, and the check-out time of 23:59:30 is cut to the minute,
  // not rounded up to the next day.
  EXPECT_EQ(list.at("rows").at(1), (json::object{{"id", "260314-HTL-0003"},
                                                 {"guestName", "Asha Rao"},
                                                 {"phone", "9876543210"},
                                                 {"checkInDate", "12 Mar 2026"},
                                                 {"checkInTime", "13:45"},
                                                 {"checkOutDate", "14 Mar 2026"},
                                                 {"checkOutTime", "23:59"},
                                                 {"rooms", "301"},
                                                 {"status", "checked-out"}}));
  // A stay whose customer is gone still gets a row, with a placeholder name and an empty phone
  // instead of null.
  EXPECT_EQ(list.at("rows").at(0).at("guestName"), "Unknown Guest");
  EXPECT_EQ(list.at("rows").at(0).at("phone"), "");

  // With no bookings at all the total has to be 0, not absent.
  seed({{"bookings", json::array{}}});
  EXPECT_EQ(ok("history_list", {{"range", "all"}}).at("checkedOutTotal"), 0);
}

TEST_F(HistoryViewTest, ReportRepricesTheStayWithTodaysCatalogue) {
  // The search leaves the single stay 260220-HTL-0030, so row 0 is known whatever the order.
  const auto report = ok("history_report", {{"range", "year"}, {"search", "0030"}});
  EXPECT_EQ(report.at("baseName"), "Booking_History_year");
  EXPECT_EQ(report.at("title"), "Booking History Report");
  const auto& row = report.at("rows").at(0).as_object();
  // The keys are collected into a vector because comparing JSON objects ignores key order, and the
  // order of the columns is part of what is checked.
  std::vector<std::string> columns;
  for (const auto& member : row) columns.emplace_back(member.key());
  EXPECT_EQ(columns, (std::vector<std::string>{
                         "Booking ID",      "Guest Name",    "Phone",           "Email",
                         "Address",         "Pincode",       "ID Proof Type",   "ID Proof No",
                         "Vehicle No",      "Rooms",         "Room Type",       "Check-In Date",
                         "Check-Out Date",  "Check-In Time", "Check-Out Time",  "Nights",
                         "Males",           "Females",       "Children",        "Coming From",
                         "Going To",        "Purpose",       "Reference By",    "Advance Payment",
                         "Advance Receipt", "Discount",      "Discount Reason", "Payment Mode",
                         "Narration",       "Total Bill",    "Status"}));
  EXPECT_EQ(row.at("Rooms"), "101, 102");
  EXPECT_EQ(row.at("Room Type"), "Standard, Deluxe");
  // This stay has no checkInTime, so the time comes from checkInDate in local time.
  EXPECT_EQ(row.at("Check-In Time"), "12:00");
  // 17 Feb 12:00 → 20 Feb 10:00 is 2.9 days: three nights.
  EXPECT_EQ(row.at("Nights"), 3);
  EXPECT_EQ(row.at("Males"), 2);
  EXPECT_EQ(row.at("Children"), 0);
  // 1500.4 is shown as a whole number.
  EXPECT_EQ(row.at("Advance Payment"), 1500);
  // 3 × (1000 + 2000) + 2 × 200 + 100 − 1500.4 − 500 = 7499.6
  EXPECT_EQ(row.at("Total Bill"), 7500);

  // For a custom range the file name carries both dates; the named ranges use the name of the
  // range, as in Booking_History_year above.
  const auto custom =
      ok("history_report", {{"range", "custom"}, {"from", "2026-03-01"}, {"to", "2026-03-31"}});
  EXPECT_EQ(custom.at("baseName"), "Booking_History_2026-03-01_to_2026-03-31");
  // The report keeps the default order whatever the header sort says.
  EXPECT_EQ(custom.at("rows").at(0).at("Booking ID"), "b2");
  // The report words an absent guest as "Unknown", where the list says "Unknown Guest".
  EXPECT_EQ(custom.at("rows").at(0).at("Guest Name"), "Unknown");

  // A report without rows is an error, whereas the list answers the same situation with an empty
  // array.
  const auto none = call("history_report", {{"range", "today"}, {"search", "nobody"}});
  EXPECT_EQ(none.error, "No data in selected range");
  EXPECT_EQ(none.kind, ErrorKind::Invalid);
}

// The commands keep what they worked out between calls: each answer must
// still follow every list it was read from.
TEST_F(HistoryViewTest, AnswersFollowChangesToGuestsRoomsAndCatalogue) {
  // One stay is followed through the changes; the search "0030" hits its id, which none of the
  // edits touch.
  const json::object priced{{"range", "all"}, {"search", "0030"}};
  // These two calls come before any edit, so whatever the commands keep is filled from the old
  // lists. Without them the checks below could not catch a stale answer.
  EXPECT_EQ(ok("history_list", priced).at("rows").at(0).at("guestName"), "Asha Rao");
  EXPECT_EQ(ok("history_report", priced).at("rows").at(0).at("Total Bill"), 7500);

  // The lists are taken out, edited and seeded back one group at a time: guests and rooms first,
  // room types later. A failure then points to the list that was not followed.
  auto customers = stored("customers");
  customers.at(0).as_object()["name"] = "Asha Menon";
  auto rooms = stored("rooms");
  rooms.at(1).as_object()["number"] = "112";
  auto types = stored("roomTypes");
  types.at(1).as_object()["price"] = 2500;
  seed({{"customers", customers}, {"rooms", rooms}});
  const auto row = ok("history_list", priced).at("rows").at(0);
  EXPECT_EQ(row.at("guestName"), "Asha Menon");
  EXPECT_EQ(row.at("rooms"), "101, 112");
  // The new room number must also reach the search, not just the text of the row.
  EXPECT_EQ(ids({{"range", "all"}, {"search", "101,112"}}), Ids{"260220-HTL-0030"});
  // Only the price of room type t2 changes, from 2000 to 2500: 7500 + 3 × 500 = 9000.
  seed({{"roomTypes", types}});
  // Three more nights at ₹500 more.
  EXPECT_EQ(ok("history_report", priced).at("rows").at(0).at("Total Bill"), 9000);

  // The first booking in the list is 260314-HTL-0003, the one stay of today, so today becomes
  // empty and the total falls from 5 to 4.
  auto bookings = stored("bookings");
  bookings.erase(bookings.begin());
  seed({{"bookings", bookings}});
  EXPECT_EQ(ids({{"range", "today"}}), Ids{});
  EXPECT_EQ(ok("history_list", {{"range", "all"}}).at("checkedOutTotal"), 4);
}

// Holds one stay in progress (b1 in two rooms) and one finished stay (b2, whose customer is not on
// file), so deletion can be checked for both kinds.
class DeletionTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // Room 103 is occupied although b2 has checked out, which shows that deleting a finished stay
    // does not free rooms. Posting t4 has no metadata, so the search for a booking's postings must
    // cope with records that lack it.
    seed(
        {{"rooms", json::array{room("r1", "101", "1st Floor", "t1", "occupied"),
                               room("r2", "102", "1st Floor", "t1", "occupied"),
                               room("r3", "103", "1st Floor", "t1", "occupied")}},
         {"customers", json::array{customer("c1", "Asha Rao", "9876543210")}},
         {"bookings",
          json::array{booking("b1", "c1", {"r1", "r2"}, "checked-in", "2026-03-13T09:00:00.000Z"),
                      booking("b2", "gone", {"r3"}, "checked-out", "2026-03-10T09:00:00.000Z")}},
         {"transactions", json::array{posting("t1", "b1"), posting("t2", "b2"), posting("t3", "b1"),
                                      json::object{{"id", "t4"}, {"amount", 10}}}}});
  }
  // A posting belongs to a booking through metadata.bookingId; its own id says nothing about the
  // link.
  static json::object posting(const char* id, const char* booking_id) {
    return {{"id", id},
            {"amount", 100},
            {"metadata", json::object{{"bookingId", booking_id}, {"type", "advance_received"}}}};
  }
  // Gathers one text field from each record of a stored list, in stored order. The field must be
  // present and be text in all of them.
  std::vector<std::string> listed(std::string_view key, std::string_view field = "id") {
    std::vector<std::string> out;
    for (const auto& record : stored(key)) out.emplace_back(record.at(field).as_string());
    return out;
  }
};

// The whole document is compared before and after, so a refusal may not leave even an audit entry
// or a void record in it.
TEST_F(DeletionTest, WrongOrMissingPasskeyChangesNothing) {
  const auto before = db_document();
  for (const json::object& args :
       {json::object{{"id", "b1"}}, json::object{{"id", "b1"}, {"passkey", "0000"}}}) {
    const auto refused = call("booking_delete", args);
    EXPECT_EQ(refused.error, "Incorrect security passkey");
    EXPECT_EQ(refused.kind, ErrorKind::Denied);
  }
  EXPECT_EQ(db_document(), before);
  // With the right passkey an unknown booking is Invalid, not Denied, so the two refusals can be
  // told apart.
  const auto missing = call("booking_delete", {{"id", "nope"}, {"passkey", kDefaultPasskey}});
  EXPECT_EQ(missing.error, "Booking not found");
  EXPECT_EQ(missing.kind, ErrorKind::Invalid);
  EXPECT_EQ(db_document(), before);
}

// b1 owns postings t1 and t3, so two are removed; t2 belongs to b2 and t4 to no booking. Rooms 101
// and 102 become available while room 103 keeps its state.
TEST_F(DeletionTest, DeletionFreesRoomsRemovesPostingsAndOpensAGap) {
  const auto done = ok("booking_delete", {{"id", "b1"}, {"passkey", kDefaultPasskey}});
  EXPECT_EQ(done.at("removedTransactions"), 2);
  EXPECT_EQ(listed("bookings"), (std::vector<std::string>{"b2"}));
  EXPECT_EQ(listed("rooms", "status"),
            (std::vector<std::string>{"available", "available", "occupied"}));
  EXPECT_EQ(listed("transactions"), (std::vector<std::string>{"t2", "t4"}));
  const auto voided = stored("voidedBookings").at(0).as_object();
  // The answer names the void record, so a caller can find the gap that the deletion opened.
  EXPECT_EQ(voided.at("id"), done.at("voidId"));
  EXPECT_EQ(voided.at("bookingId"), "b1");
  EXPECT_EQ(voided.at("deletedTransactionCount"), 2);
  EXPECT_EQ(voided.at("originalCustomer").at("name"), "Asha Rao");
  // The copy keeps the status from before the deletion; a restore depends on these original
  // figures.
  EXPECT_EQ(voided.at("originalBooking").at("status"), "checked-in");
  const auto audit = last_audit();
  EXPECT_EQ(audit.at("category"), "booking");
  EXPECT_EQ(audit.at("action"), "delete");
  EXPECT_EQ(audit.at("summary"), "Deleted booking b1 — Asha Rao");
  EXPECT_EQ(audit.at("metadata"),
            (json::object{{"removedTransactions", 2}, {"status", "checked-in"}}));
}

// Switching the lock off waives the passkey, not the record: the void entry and the audit entry
// are still written.
TEST_F(DeletionTest, WithTheLockOffTheDeletionIsStillRecorded) {
  ok("security_lock_set", {{"enabled", false}});
  ok("booking_delete", {{"id", "b2"}});
  // A checked-out stay leaves the rooms as they are.
  EXPECT_EQ(listed("rooms", "status"),
            (std::vector<std::string>{"occupied", "occupied", "occupied"}));
  EXPECT_EQ(listed("voidedBookings", "bookingId"), (std::vector<std::string>{"b2"}));
  // When the customer is not on file the key is left off altogether, and the audit summary falls
  // back to "Guest".
  EXPECT_FALSE(stored("voidedBookings").at(0).as_object().contains("originalCustomer"));
  EXPECT_EQ(last_audit().at("summary"), "Deleted booking b2 — Guest");
}

TEST_F(DeletionTest, AFailedWriteLeavesAllOrNothing) {
  const auto before = db_document();
  break_the_disk();
  const auto failed = call("booking_delete", {{"id", "b1"}, {"passkey", kDefaultPasskey}});
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(db_document(), before);
  // The store's own document must be unchanged as well; otherwise a later save could carry out
  // part of a deletion that was reported as failed.
  EXPECT_EQ(store_->document(), before);
  mend_the_disk();

  // One save holds the whole change with its audit entry: nothing is left
  // to a later write that could fail.
  ok("booking_delete", {{"id", "b1"}, {"passkey", kDefaultPasskey}});
  // Exactly one void record shows that the failed first try left none behind. The remaining
  // postings are t2 and t4.
  const auto after = db_document();
  EXPECT_EQ(after.at("bookings").as_array().size(), 1u);
  EXPECT_EQ(after.at("transactions").as_array().size(), 2u);
  EXPECT_EQ(after.at("voidedBookings").as_array().size(), 1u);
  EXPECT_EQ(after.at("rooms").at(0).at("status"), "available");
  EXPECT_EQ(after.at("auditLogs").at(0).at("summary"), "Deleted booking b1 — Asha Rao");
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
