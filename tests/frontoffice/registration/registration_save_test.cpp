// registration_save: one write for the guest, the booking, its number, the
// rooms, the postings, the add-on stock and the audit entries.
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <filesystem>

#include "tests/frontoffice/registration/registration_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Reads a field that must be there: a missing key throws and ends the test.
std::string text(const json::value& value, std::string_view key) {
  return std::string(value.as_object().at(key).as_string());
}

// Gives null for an absent key so that a comparison fails with a readable message instead of
// throwing. The metadata object itself must exist, and an absent key looks the same as a stored
// null.
json::value meta(const json::value& posting, std::string_view key) {
  const auto* found = posting.at("metadata").as_object().if_contains(key);
  return found != nullptr ? *found : json::value(nullptr);
}

// Adds ways to start from an existing booking: seed_booking puts a record straight into the store,
// and form_for builds the form that edits it. Both use guest c1, so the id, name and phone in the
// form agree with the stored booking.
class RegistrationSaveTest : public RegistrationTest {
 protected:
  // A stored booking of c1 in `rooms`, 10 → 12 March, as an earlier
  // registration left it.
  void seed_booking(const char* id, const char* status, json::array rooms,
                    json::object extra = {}) {
    // The instants are UTC and the times beside them local, 5:30 ahead: 08:30Z goes with 14:00 and
    // 05:30Z with 11:00. A change to one needs the same change to the other.
    auto record = booking(id, "c1", std::move(rooms), status, "2026-03-10T06:30:00.000Z");
    record["checkInDate"] = "2026-03-10T08:30:00.000Z";
    record["checkInTime"] = "14:00";
    record["checkOutDate"] = "2026-03-12T05:30:00.000Z";
    record["checkOutTime"] = "11:00";
    record["members"] = {{"males", 2}, {"females", 0}, {"children", 0}};
    // Applied last, so a test can replace a default field as well as add one.
    for (auto& [key, value] : extra) record[key] = value;
    // The stored list is read, extended and put back, which keeps bookings seeded earlier.
    auto bookings = stored("bookings");
    bookings.push_back(record);
    seed({{"bookings", bookings}});
  }
  // Replaces the default guest's id, name and phone together. With only the id changed, a save
  // would match c1 and write the default form's phone over that guest's record.
  json::object form_for(const char* booking_id, const char* mode, json::array rooms) {
    auto f = form();
    f["bookingId"] = booking_id;
    f["mode"] = mode;
    f["roomIds"] = std::move(rooms);
    f["guest"].as_object()["id"] = "c1";
    f["guest"].as_object()["name"] = "Asha Rao";
    f["guest"].as_object()["phone"] = "9876543210";
    return f;
  }
  void seed_postings(json::array list) { seed({{"transactions", std::move(list)}}); }
};

// Follows one new booking through what it touches. The serial 42 must appear in the booking id,
// the receipt number and the stored counter, and the advance of 1500.6 must appear as 1501 in the
// booking, the posting and the audit text.
TEST_F(RegistrationSaveTest, ANewStayWithAdvanceAndLinkedAddonLandsInOneWrite) {
  auto f = form();
  f["advancePayment"] = 1500.6;
  f["paymentMode"] = "Online";
  // Two kinds of add-on: a1 draws on inventory item i1, while a2 has no stock behind it and so
  // must leave no log or journal.
  f["addons"] = {{"a1", 2}, {"a2", 1}};
  f["guest"].as_object()["vehicleNo"] = "wb 02 ab 1234";
  const auto saved = save(f);

  const auto& b = saved.at("booking");
  EXPECT_EQ(text(b, "id"), "260314-HTL-0042");
  EXPECT_EQ(text(b, "status"), "checked-in");
  EXPECT_EQ(text(b, "advanceReceiptNo"), "260314-HTL-0042");
  EXPECT_EQ(text(b, "advancePaymentMode"), "Online");
  EXPECT_EQ(b.at("advancePayment"), 1501) << "whole rupees, as the next load reads it";
  EXPECT_EQ(b.at("members"), (json::object{{"males", 1}, {"females", 0}, {"children", 0}}));
  EXPECT_EQ(b.at("addons").as_array().size(), 2u);
  EXPECT_EQ(text(b.at("checkedInBy"), "role"), "superadmin");
  EXPECT_EQ(store_->read("bookingCounter"), 42);
  EXPECT_EQ(room_status("r1"), "occupied");

  const auto& guest = saved.at("customer");
  EXPECT_EQ(text(guest, "name"), "Ravi");
  EXPECT_EQ(text(guest, "phone"), "9123456789");
  EXPECT_EQ(text(guest, "vehicleNo"), "WB 02 AB 1234");
  // The phone matches no stored guest, so a second customer is added beside the seeded c1.
  EXPECT_EQ(stored("customers").size(), 2u);

  // Newest first: the consumption pair ran last, then the advance.
  const auto postings = stored("transactions");
  ASSERT_EQ(postings.size(), 3u);
  const auto& advance = postings[2];
  EXPECT_EQ(advance.at("amount"), 1501) << "posted in whole rupees";
  EXPECT_EQ(text(advance, "ledgerId"), "l3");
  EXPECT_EQ(text(advance, "voucherType"), "Receipt");
  EXPECT_EQ(text(advance, "paymentMode"), "Online");
  EXPECT_EQ(advance.at("isDebit"), false);
  EXPECT_EQ(text(advance, "receiptNo"), "260314-HTL-0042");
  EXPECT_EQ(text(advance, "description"), "Advance from Ravi — 260314-HTL-0042");
  EXPECT_EQ(meta(advance, "type"), "advance_received");
  EXPECT_EQ(meta(advance, "bookingStatus"), "checked-in");
  // Posting ids begin with the current time in milliseconds, followed by a dash.
  EXPECT_TRUE(text(advance, "id").starts_with(std::to_string(now()) + "-"));

  // Breakfast ×2 at 40.5 a pack: 81, the extra bed links no stock.
  EXPECT_EQ(stored_record("inventory", "i1").at("currentStock"), 8);
  // The drop from 10 to 8 shows in currentStock, while the per-godown figure is expected at 10.
  EXPECT_EQ(stored_record("inventory", "i1").at("godownStock"), (json::object{{"gd_main", 10}}));
  const auto log = stored("inventoryLogs").at(0);
  EXPECT_EQ(text(log, "type"), "taken");
  EXPECT_EQ(log.at("quantity"), 2);
  EXPECT_EQ(text(log, "description"), "Auto-deducted: Breakfast x2 for booking");
  // The two journal lines balance: 81 is credited to the item's own ledger l_cereal and debited to
  // l7. The credit was posted last and so comes first in the list.
  for (const auto& [line, ledger, debit] :
       {std::tuple{postings[0], "l_cereal", false}, {postings[1], "l7", true}}) {
    EXPECT_EQ(line.at("amount"), 81);
    EXPECT_EQ(text(line, "ledgerId"), ledger);
    EXPECT_EQ(line.at("isDebit"), debit);
    EXPECT_EQ(text(line, "voucherType"), "Journal");
    EXPECT_EQ(meta(line, "type"), "inventory_consumption");
    EXPECT_EQ(meta(line, "rate"), 40.5);
  }

  // Audit entries are newest first too: the booking was recorded before its advance.
  const auto audit = stored("auditLogs");
  EXPECT_EQ(text(audit.at(0), "summary"), "Advance receipt posted — 260314-HTL-0042 (₹1501)");
  EXPECT_EQ(text(audit.at(1), "summary"), "New booking 260314-HTL-0042 — Ravi");

  const auto& receipt = saved.at("receipt");
  EXPECT_EQ(text(receipt, "badge"), "Advance Receipt");
  EXPECT_EQ(text(receipt, "layout"), "half_a4");
  EXPECT_EQ(text(receipt, "paymentMode"), "ONLINE");
  EXPECT_EQ(text(receipt, "nights"), "2 NIGHTS");
}

// Each refused form must give its own message, and the document must still equal the snapshot
// taken before the first one.
TEST_F(RegistrationSaveTest, RefusalsChangeNothing) {
  // The discount cases need a finished stay to edit. Two nights in r2 come to 7,000, so a discount
  // of 9,000 exceeds the bill, while 200 is within it and fails only for its blank reason.
  seed_booking("b-out", "checked-out", {"r2"}, {{"discount", 0}});
  const auto before = store_->document();
  // The form is taken by value, so each case changes its own copy and calls can be nested to set
  // two fields.
  const auto with = [](json::object f, std::string_view key, json::value value) {
    f[key] = std::move(value);
    return f;
  };
  const auto guest_with = [](json::object f, std::string_view key, const char* value) {
    f["guest"].as_object()[key] = value;
    return f;
  };
  auto finished = form_for("b-out", "Direct", {"r2"});
  // Input that is blank once cleaned counts as missing: a name of spaces and a phone of dashes
  // give the same message as empty fields.
  struct Case {
    json::object form;
    std::string error;
  } const cases[] = {
      {with(form(), "roomIds", json::array{}),
       "Please select at least one room for direct check-in"},
      {guest_with(form(), "name", "  "), "Please fill required guest details"},
      {guest_with(form(), "phone", "--"), "Please fill required guest details"},
      {with(form(), "roomIds", json::array{"r3"}), "Room 103 is not available"},
      {guest_with(form(), "idProofImage", "data:text/html;base64,PGI+"),
       "Unsupported image type — please upload a JPEG, PNG, WebP, or GIF"},
      {with(form(), "arrivalDate", "14/03/2026"), "Please enter a valid arrival date and time"},
      {with(form(), "addons", json::object{{"gone", 1}}), "Add-on not found"},
      {with(form(), "advancePayment", -5), "Invalid registration form: advancePayment"},
      {with(form(), "paymentMode", "Credit"), "Invalid registration form: paymentMode"},
      {with(with(finished, "discount", 200), "discountReason", ""),
       "Please enter a reason for the discount"},
      {with(with(finished, "discount", 9000), "discountReason", "VIP"),
       "Discount cannot exceed the bill (₹7,000)"},
      {with(form(), "bookingId", "nope"), "Booking not found"},
  };
  for (const auto& c : cases) {
    // The passkey goes with every case so that the form is what gets refused; a wrong passkey
    // would be answered with Denied, not Invalid.
    const auto answer = try_save(c.form, "2468");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, c.error);
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << c.error;
  }
  // One comparison after the loop is enough, since a change left by any of the cases would still
  // show here.
  EXPECT_EQ(store_->document(), before);
}

// A write that fails on disk must also be undone in memory. The form carries an advance and an
// add-on so that postings and stock are part of what has to be rolled back, along with the booking
// and its number.
TEST_F(RegistrationSaveTest, AFailedWriteLeavesCounterAndDocumentAsTheyWere) {
  const auto before = store_->document();
  std::filesystem::create_directory(data_dir() / "db.tmp");  // the write cannot create its file
  auto f = form();
  f["advancePayment"] = 500;
  f["addons"] = {{"a1", 1}};
  const auto answer = try_save(f);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.kind, ErrorKind::Failed);
  EXPECT_TRUE(answer.error.starts_with("Save failed: ")) << answer.error;
  EXPECT_EQ(store_->document(), before);

  // The directory has to go before the retry, or that write would fail as well. Getting 0042 again
  // shows that the failed attempt did not use up a serial.
  std::filesystem::remove(data_dir() / "db.tmp");
  EXPECT_EQ(text(save(f).at("booking"), "id"), "260314-HTL-0042") << "the serial was never used";
  EXPECT_EQ(db_document().at("bookingCounter"), 42);
}

// The first save matches c1 by phone once the dash is cleaned away, the second by id although the
// phone differs. Both write the form's details over the stored guest, so the customer count stays
// at one.
TEST_F(RegistrationSaveTest, AGuestIsFoundByIdOrPhoneAndOverwritten) {
  auto by_phone = form();
  by_phone["guest"].as_object()["phone"] = "98765-43210";
  by_phone["guest"].as_object()["name"] = "Asha R.";
  by_phone["guest"].as_object()["idProofNo"] = "1234 5678 9012";
  EXPECT_EQ(text(save(by_phone).at("customer"), "id"), "c1");
  const auto merged = stored_record("customers", "c1");
  EXPECT_EQ(text(merged, "name"), "Asha R.");
  EXPECT_EQ(text(merged, "idProofNo"), "123456789012");
  EXPECT_EQ(stored("customers").size(), 1u);

  auto by_id = form();
  // The first save took the default form's room, so this one needs another that is free.
  by_id["roomIds"] = json::array{"r2"};
  by_id["guest"].as_object()["id"] = "c1";  // a new phone for the same guest
  EXPECT_EQ(text(save(by_id).at("customer"), "id"), "c1");
  EXPECT_EQ(text(stored_record("customers", "c1"), "phone"), "9123456789");
  EXPECT_EQ(stored("customers").size(), 1u);
}

// Bookings by type are counted night by night against the rooms of that type. The first takes both
// Deluxe rooms for the nights of 20 and 21 March, and the second adds one for 21 and 22, so only
// the 21st goes over, with three rooms wanted and two there.
TEST_F(RegistrationSaveTest, AReservationByRoomTypeIsPricedLikeAStayAndAsksBeforeOverbooking) {
  // Deluxe (t1, ₹2,000) has two rooms; none is held by a stay.
  const auto reservation = [&](const char* in, const char* out, double rooms) {
    auto f = form();
    f["mode"] = "Advance";
    f["roomIds"] = json::array();
    f["arrivalDate"] = in;
    f["checkOutDate"] = out;
    f["roomTypeId"] = "t1";
    f["roomCount"] = rooms;
    return f;
  };
  auto first = reservation("2026-03-20", "2026-03-22", 2);
  EXPECT_EQ(ok("registration_quote", {{"form", first}}).at("roomCharges"), 8000)
      << "2 nights × 2 rooms × ₹2,000";
  const auto saved = save(first).at("booking").as_object();
  EXPECT_EQ(text(saved, "roomTypeId"), "t1");
  EXPECT_EQ(saved.at("roomCount"), 2);

  // Saving it again does not count it twice.
  first["bookingId"] = saved.at("id");
  EXPECT_TRUE(try_save(first, std::string(kDefaultPasskey)).ok);

  const auto second = reservation("2026-03-21", "2026-03-23", 1);
  const std::string before = read_db();
  // The question comes back as an Invalid refusal and nothing is written. The same form passes
  // once confirmOverbook is sent with it.
  const auto asked = try_save(second);
  EXPECT_EQ(asked.kind, ErrorKind::Invalid);
  EXPECT_EQ(asked.error, "Room type Deluxe is overbooked on 21 Mar 2026. Save anyway?");
  EXPECT_EQ(read_db(), before);
  EXPECT_TRUE(call("registration_save", {{"form", second}, {"confirmOverbook", true}}).ok);

  const std::string after = read_db();
  // The 21st is already over by now, yet the answer is about the room count and not the
  // overbooking question.
  EXPECT_EQ(try_save(reservation("2026-03-20", "2026-03-22", 0)).error,
            "Enter a room count of 1 or more");
  EXPECT_EQ(read_db(), after);
}

// Takes one booking from reservation to arrival. The advance first posted as 2000 becomes 2500
// when the guest checks in, and the single entry left must carry the new amount with the old
// payment mode and date.
TEST_F(RegistrationSaveTest, AReservationHoldsNoRoomUntilTheGuestArrives) {
  auto f = form();
  f["mode"] = "Advance";
  f["roomIds"] = json::array{"r1"};  // a stale selection is not kept
  f["arrivalDate"] = "2026-03-20";
  f["checkOutDate"] = "2026-03-22";
  f["advancePayment"] = 2000;
  f["paymentMode"] = "Bank";
  f["narration"] = "  Wedding party  ";
  const auto saved = save(f);
  const std::string id = text(saved.at("booking"), "id");
  EXPECT_EQ(text(saved.at("booking"), "status"), "advance");
  EXPECT_EQ(saved.at("booking").at("roomIds"), json::array{});
  EXPECT_EQ(text(saved.at("booking"), "narration"), "Wedding party");
  EXPECT_EQ(room_status("r1"), "available");
  EXPECT_EQ(text(saved.at("receipt"), "rooms"), "To be assigned");

  // Opening it for the guest's arrival needs the passkey while the lock is on.
  auto arrive = form_for(id.c_str(), "Direct", {"r2"});
  // form_for fills in c1, but this booking belongs to the guest created above, so the id and phone
  // are set back to that guest's.
  arrive["guest"].as_object()["id"] = saved.at("customer").at("id");
  arrive["guest"].as_object()["phone"] = "9123456789";
  arrive["advancePayment"] = 2500;
  // Differs from the stored Bank on purpose, to show that the form's mode does not replace it.
  arrive["paymentMode"] = "Cash";
  const auto wrong = try_save(arrive, "0000");
  EXPECT_EQ(wrong.error, "Incorrect security passkey");
  EXPECT_EQ(wrong.kind, ErrorKind::Denied);
  // Leaving the passkey out is refused in the same way as giving a wrong one.
  EXPECT_EQ(try_save(arrive).error, "Incorrect security passkey");

  const auto arrived = save(arrive, "2468");
  EXPECT_EQ(text(arrived.at("booking"), "status"), "checked-in");
  EXPECT_EQ(room_status("r2"), "occupied");
  const auto entries = postings_of(id);
  ASSERT_EQ(entries.size(), 1u) << "the old entry is replaced, not doubled";
  EXPECT_EQ(entries[0].at("amount"), 2500);
  EXPECT_EQ(text(entries[0], "paymentMode"), "Bank") << "the advance keeps how it was paid";
  // The replacement entry keeps the booking's own date and not the day of the edit, so the advance
  // stays on the day it was taken.
  EXPECT_EQ(text(entries[0], "date"), text(saved.at("booking"), "bookingDate"));
  EXPECT_EQ(meta(entries[0], "resynced"), true);
  EXPECT_EQ(text(stored("auditLogs").at(0), "summary"), "Advance re-synced — " + id + " (₹2500)");
  EXPECT_EQ(text(arrived.at("receipt"), "paymentMode"), "BANK");
}

// Setting the advance to 0 deletes the booking's entry without posting another, and there is no
// receipt to print. Entry p2 has the same type but another bookingId, so it must survive.
TEST_F(RegistrationSaveTest, AReservationSetToNoAdvanceLosesItsEntry) {
  seed_booking("b-adv", "advance", {}, {{"advancePayment", 2000}, {"advancePaymentMode", "Cash"}});
  seed_postings({{{"id", "p1"},
                  {"amount", 2000},
                  {"ledgerId", "l3"},
                  {"metadata", {{"bookingId", "b-adv"}, {"type", "advance_received"}}}},
                 {{"id", "p2"},
                  {"amount", 90},
                  {"metadata", {{"bookingId", "other"}, {"type", "advance_received"}}}}});
  auto f = form_for("b-adv", "Advance", {});
  f["advancePayment"] = 0;
  // With the lock off, a stored reservation can be edited without a passkey.
  passkey_->set_lock_enabled(false);
  const auto saved = save(f);
  EXPECT_EQ(saved.at("receipt"), nullptr);
  EXPECT_EQ(postings_of("b-adv").size(), 0u);
  EXPECT_EQ(stored("transactions").size(), 1u);
  EXPECT_EQ(text(stored("auditLogs").at(0), "summary"),
            "Advance entry removed — b-adv (advance set to 0)");
}

// Moving a guest frees the old room and occupies the new one in the same save. The advance posting
// is rewritten only when its amount in whole rupees changes.
TEST_F(RegistrationSaveTest, AStayMovesRoomsAndResyncsOnlyAChangedAdvance) {
  seed_booking("b-in", "checked-in", {"r1"},
               {{"advancePayment", 1000}, {"advancePaymentMode", "Online"}});
  // The seeded booking did not touch the rooms, so r1 is marked occupied by hand to match it, and
  // r2 is free to move into.
  seed({{"rooms", json::array{room("r1", "101", "1st Floor", "t1", "occupied"),
                              room("r2", "102", "1st Floor", "t2", "available"),
                              room("r3", "103", "1st Floor", "t1", "occupied")}}});
  const json::object entry{{"id", "p1"},
                           {"amount", 1000},
                           {"ledgerId", "l3"},
                           {"paymentMode", "Online"},
                           {"metadata", {{"bookingId", "b-in"}, {"type", "advance_received"}}}};
  seed_postings({entry});

  auto move = form_for("b-in", "Direct", {"r2"});
  move["advancePayment"] = 1000.4;  // rounds to the same rupees
  save(move);                       // no passkey: the guest is in the house
  EXPECT_EQ(room_status("r1"), "available");
  EXPECT_EQ(room_status("r2"), "occupied");
  // The whole entry is compared: a rewrite with the same amount would still show up, for instance
  // through the resynced mark.
  EXPECT_EQ(stored("transactions"), json::array{entry});

  move["advancePayment"] = 1800;
  move["paymentMode"] = "Cash";
  save(move);
  const auto entries = postings_of("b-in");
  ASSERT_EQ(entries.size(), 1u);
  // 1800 differs from the stored 1000, so the entry is replaced this time; it keeps Online
  // although the form says Cash.
  EXPECT_EQ(entries[0].at("amount"), 1800);
  EXPECT_EQ(text(entries[0], "paymentMode"), "Online");
}

// Editing a checked-out stay works out its bill again and replaces its ledger entries, here two
// old ones with three new. The status stays checked-out and no room changes state.
TEST_F(RegistrationSaveTest, AFinishedStayRebuildsItsEntriesAndKeepsItsDiscount) {
  // Moved to 101 + 102 for 2 nights (4000 + 7000) + 2 breakfasts (500),
  // advance 1000, settled on Pay Later.
  // Room 103 has a new guest by now.
  seed_booking("b-out", "checked-out", {"r2", "r3"},
               {{"advancePayment", 1000},
                {"advancePaymentMode", "Bank"},
                {"paymentMode", "Credit"},
                {"discount", 300},
                {"discountReason", "Regular"},
                {"totalBill", 5700},
                {"addons", json::array{{{"addonId", "a1"}, {"quantity", 2}}}}});
  // The first two entries carry this booking's id and are replaced. The third has no bookingId and
  // must stay, which makes four postings afterwards.
  seed_postings(
      {{{"id", "old1"},
        {"amount", 6000},
        {"metadata", {{"bookingId", "b-out"}, {"type", "checkout_balance"}}}},
       {{"id", "old2"},
        {"amount", 1000},
        {"metadata", {{"bookingId", "b-out"}, {"type", "advance_received"}}}},
       {{"id", "tab"}, {"amount", 400}, {"metadata", {{"type", "restaurant_ar_payment"}}}}});

  auto f = form_for("b-out", "Direct", {"r1", "r2"});
  f["arrivalDate"] = "2026-03-10";
  f["checkOutDate"] = "2026-03-12";
  f["addons"] = {{"a1", 2}};
  f["advancePayment"] = 1000;
  // Null and 0 mean different things here: null keeps the stored discount, while the 0 sent
  // further down removes it.
  f["discount"] = nullptr;  // blank: the stored 300 stays
  f["discountReason"] = "Regular";
  const auto saved = save(f, "2468");

  const auto& b = saved.at("booking");
  EXPECT_EQ(text(b, "status"), "checked-out");
  EXPECT_EQ(b.at("discount"), 300);
  // (4000 + 7000 + 500 − 1000) − 300
  EXPECT_EQ(b.at("totalBill"), 10200);
  EXPECT_EQ(room_status("r3"), "occupied") << "an old stay's rooms are not its to give back";
  EXPECT_EQ(room_status("r1"), "available") << "a finished stay occupies nothing";
  EXPECT_EQ(saved.at("receipt"), nullptr);
  EXPECT_EQ(stored_record("inventory", "i1").at("currentStock"), 10) << "quantities did not grow";

  const auto entries = postings_of("b-out");
  ASSERT_EQ(entries.size(), 3u);
  // The entries come as advance, balance, discount. The balance is the bill before discount less
  // the advance, 11500 − 1000 = 10500, and the 300 is posted separately, so totalBill reads 10200
  // while the balance entry does not.
  EXPECT_EQ(meta(entries[0], "type"), "advance_received");
  EXPECT_EQ(text(entries[0], "paymentMode"), "Bank");
  EXPECT_EQ(meta(entries[1], "type"), "checkout_balance");
  EXPECT_EQ(entries[1].at("amount"), 10500);
  // The balance keeps the way the stay was settled, taken from the stored booking. Because that
  // was Credit, the entry also names the guest who owes it.
  EXPECT_EQ(text(entries[1], "paymentMode"), "Credit");
  EXPECT_EQ(text(entries[1], "date"), "2026-03-12T05:30:00.000Z");
  EXPECT_EQ(text(entries[1], "description"), "Checkout balance — b-out (2 nights, re-synced)");
  EXPECT_EQ(meta(entries[1], "creditCustomerId"), "c1");
  EXPECT_EQ(meta(entries[1], "creditCustomerName"), "Asha Rao");
  EXPECT_EQ(meta(entries[1], "creditCustomerPhone"), "9876543210");
  EXPECT_EQ(meta(entries[2], "type"), "discount");
  EXPECT_EQ(entries[2].at("amount"), 300);
  EXPECT_EQ(text(entries[2], "ledgerId"), "l6");
  EXPECT_EQ(text(entries[2], "description"), "Discount — b-out — Regular (re-synced)");
  EXPECT_EQ(stored("transactions").size(), 4u) << "the tab settlement is not the booking's";
  EXPECT_EQ(text(stored("auditLogs").at(0), "summary"),
            "Re-synced ledger for b-out (2 entries replaced with 3)");
  EXPECT_EQ(saved.at("notices"),
            (json::array{"Ledger re-synced — 3 entries refreshed from booking"}));

  // The bill is 11500 without a discount, so an advance of 15000 leaves −3500. It is posted as a
  // positive amount on the debit side while totalBill keeps the sign. Two entries remain because a
  // zero discount posts nothing.
  f["advancePayment"] = 15000;  // more than the bill: a refund journal
  f["discount"] = 0;
  save(f, "2468");
  const auto refunded = postings_of("b-out");
  ASSERT_EQ(refunded.size(), 2u);
  EXPECT_EQ(meta(refunded[1], "type"), "refund_overpayment");
  EXPECT_EQ(refunded[1].at("amount"), 3500);
  EXPECT_EQ(refunded[1].at("isDebit"), true);
  EXPECT_EQ(stored_record("bookings", "b-out").at("totalBill"), -3500);
}

// Stock is taken for the growth over what the booking already holds. The two stored lines for a1
// add up to 2, so asking for 5 takes 3; reading just one of the lines would take 4.
TEST_F(RegistrationSaveTest, OnlyGrownAddonsTakeStockFromTheStoredQuantities) {
  // One unit in stock and a last price of 0 set up both edge cases: stock that runs out, and
  // consumption with no value to post.
  seed({{"inventory", json::array{{{"id", "i1"},
                                   {"name", "Cereal"},
                                   {"currentStock", 1},
                                   {"lastPrice", 0},
                                   {"ledgerId", "l_cereal"}}}}});
  seed_booking("b-in", "checked-in", {"r1"},
               {{"addons", json::array{{{"addonId", "a1"}, {"quantity", 1}},
                                       {{"addonId", "a1"}, {"quantity", 1}}}}});
  seed({{"rooms", json::array{room("r1", "101", "1st Floor", "t1", "occupied")}}});
  auto f = form_for("b-in", "Direct", {"r1"});
  f["addons"] = {{"a1", 5}};
  save(f);
  // After the first save the booking holds 5, so the same form grows by nothing. A second log
  // entry would mean the comparison used the older quantities.
  save(f);  // the same screen again: nothing more is taken
  EXPECT_EQ(stored_record("inventory", "i1").at("currentStock"), 0) << "1 − 3 stops at 0";
  ASSERT_EQ(stored("inventoryLogs").size(), 1u);
  // The log records the 3 asked for, although only 1 was in stock.
  EXPECT_EQ(stored("inventoryLogs").at(0).at("quantity"), 3);
  EXPECT_EQ(stored("transactions").size(), 0u) << "no price, no journal";

  f["addons"] = {{"a1", 2}};
  save(f);
  EXPECT_EQ(stored("inventoryLogs").size(), 1u) << "lowering returns nothing";
}

// The form is one that saves for a permitted user, so the refusal comes from the role alone. It is
// Denied, as with a wrong passkey, and no booking is stored.
TEST_F(RegistrationSaveTest, SavingNeedsTheEditPermission) {
  sign_in_as("accountant");
  const auto answer = try_save(form());
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.kind, ErrorKind::Denied);
  EXPECT_EQ(stored("bookings").size(), 0u);
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
