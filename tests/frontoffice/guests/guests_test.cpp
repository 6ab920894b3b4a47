// The guest directory: list, stays, edit, removal, export and the audit copy
// of a stay's invoice.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/common/clock.hpp"
#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Takes a local wall-clock time in 2026 and gives it as UTC text, the form in which bookings hold
// their dates.
std::string iso_local(int month, int day, int hour = 12) {
  return Clock::iso_utc(Clock::from_local({2026, month, day, hour, 0, 0, 0}));
}

// A booking in March 2026, made at noon on booked_day, with arrival at 14:00 and departure at
// 11:00. The nights are out_day minus in_day: 5 to 7 makes two.
json::object stay(const char* id, const char* customer_id, json::array rooms, const char* status,
                  int booked_day, int in_day, int out_day) {
  // The string from iso_local is a temporary that lives until this statement ends, by which time
  // booking() has copied its characters into the JSON value.
  auto record =
      booking(id, customer_id, std::move(rooms), status, iso_local(3, booked_day).c_str());
  record["checkInDate"] = iso_local(3, in_day, 14);
  record["checkInTime"] = "14:00";
  record["checkOutDate"] = iso_local(3, out_day, 11);
  record["checkOutTime"] = "11:00";
  return record;
}

// Four guests with 3, 1, 1 and 0 stays, so that sorting, counting and the case of no visits can
// all be tested on one data set. Room types are not seeded here: rooms name types "1" and "2",
// which the tests expect to find as Standard at 1000 and Deluxe at 2500.
class GuestsTest : public FrontOfficeTest {
 protected:
  void SetUp() override {
    FrontOfficeTest::SetUp();
    // The small first letter, as in "dev", shows whether sorting ignores case and whether the
    // initial is raised to "A".
    auto asha = customer("c1", "asha Rao", "9876543210");
    asha["idProofType"] = "Aadhaar";
    asha["idProofNo"] = "XY-4455-12";
    asha["idProofImage"] = "data:image/png;base64,AAAA";
    // The edit form has no such field, so it reveals whether an update keeps what it does not
    // know.
    asha["loyaltyNote"] = "prefers sea view";
    // The stay that the bill tests work through: two rooms for two nights, an advance, a discount,
    // and an add-on "gone" that the addons list does not hold.
    auto paid = stay("b2", "c1", {"r1", "r2"}, "checked-out", 5, 5, 7);
    paid["advancePayment"] = 1000;
    paid["advancePaymentMode"] = "Online";
    paid["discount"] = 200;
    paid["paymentMode"] = "Bank";
    paid["addons"] =
        json::array{{{"addonId", "a1"}, {"quantity", 2}}, {{"addonId", "gone"}, {"quantity", 1}}};
    paid["services"] = json::array{{{"serviceId", "3"}, {"quantity", 1}}};  // left out here
    paid["members"] = {{"males", 2}, {"females", 1}, {"children", 0}};
    paid["comingFrom"] = "Pune";
    seed({{"rooms", json::array{room("r1", "101", "1st Floor", "1", "available"),
                                room("r2", "102", "1st Floor", "2", "occupied")}},
          {"addons",
           json::array{{{"id", "a1"}, {"name", "Breakfast"}, {"category", "F&B"}, {"price", 250}}}},
          {"customers", json::array{asha, customer("c2", "Bela", "9000000001"),
                                    customer("c3", "Chitra", "9000000002"),
                                    customer("c4", "dev", "9000000003")}},
          {"bookings", json::array{stay("b1", "c1", {"r1"}, "checked-out", 1, 1, 2), paid,
                                   stay("b3", "c1", {"r2"}, "checked-in", 10, 10, 12),
                                   stay("b4", "c2", {"r1"}, "checked-out", 12, 12, 13),
                                   stay("b5", "c3", {"r2"}, "checked-out", 8, 8, 9)}}});
  }

  // Keeps the order of the answer, so a comparison checks the sorting as well as the matches.
  std::vector<std::string> names(json::object args) {
    std::vector<std::string> out;
    const auto list = ok("guests_list", args);
    for (const auto& guest : list.at("guests").as_array())
      out.emplace_back(guest.at("name").as_string());
    return out;
  }
  // A complete form with the optional fields blank; each test fills in what it needs.
  json::object form(const char* id, const char* name, const char* phone) {
    return {{"id", id},      {"name", name},      {"phone", phone},
            {"email", ""},   {"vehicleNo", ""},   {"address", ""},
            {"pincode", ""}, {"idProofType", ""}, {"idProofNo", ""}};
  }
};

TEST_F(GuestsTest, TheListSearchesAndSorts) {
  const auto list = ok("guests_list").as_object();
  EXPECT_EQ(list.at("count"), 4);
  // The whole object is compared, so a further member in the row, such as an ID number, would fail
  // the test.
  EXPECT_EQ(list.at("guests").at(0), (json::object{{"id", "c1"},
                                                   {"name", "asha Rao"},
                                                   {"phone", "9876543210"},
                                                   {"initial", "A"},
                                                   {"visits", 3}}));
  struct Case {
    json::object args;
    std::vector<std::string> expected;
  };
  // Sorting by "recent" follows the latest booking: Bela 12 March, asha 10, Chitra 8, and dev, who
  // has none, last. Names sort without regard to case; by plain byte order "Bela" and "Chitra"
  // would come before "asha Rao". The search "90000000" is part of three phone numbers.
  const Case cases[] = {
      // Ties in visits go to the latest booking first (Bela 12 Mar, Chitra 8 Mar).
      {{}, {"asha Rao", "Bela", "Chitra", "dev"}},
      {{{"sort", "visits_asc"}}, {"dev", "Bela", "Chitra", "asha Rao"}},
      {{{"sort", "recent"}}, {"Bela", "asha Rao", "Chitra", "dev"}},
      {{{"sort", "name_asc"}}, {"asha Rao", "Bela", "Chitra", "dev"}},
      {{{"sort", "name_desc"}}, {"dev", "Chitra", "Bela", "asha Rao"}},
      {{{"search", "BEL"}}, {"Bela"}},
      {{{"search", "90000000"}}, {"Bela", "Chitra", "dev"}},
      {{{"search", "xy-4455"}}, {"asha Rao"}},  // part of an ID number, any case
  };
  for (const auto& c : cases) EXPECT_EQ(names(c.args), c.expected) << json::serialize(c.args);

  const auto none = ok("guests_list", {{"search", "zz"}}).as_object();
  EXPECT_EQ(none.at("count"), 0);
  EXPECT_EQ(none.at("empty").at("title"), "No guests found");
  // With no customers left the title differs from that of a search without a match, so the two
  // empty states stay distinct.
  seed({{"customers", json::array()}});
  EXPECT_EQ(ok("guests_list").at("empty").at("title"), "No guests yet");
  // An unknown sort key is refused instead of falling back to the default order.
  EXPECT_EQ(call("guests_list", {{"sort", "phone"}}).kind, ErrorKind::Invalid);
}

TEST_F(GuestsTest, TheDetailListsStaysNewestFirst) {
  const auto detail = ok("guest_detail", {{"id", "c1"}}).as_object();
  EXPECT_EQ(detail.at("visits"), 3);
  EXPECT_EQ(detail.at("guest").at("idProofImage"), "data:image/png;base64,AAAA");
  // A reference into `detail`, which therefore has to stay alive while the stays are checked.
  const auto& stays = detail.at("stays").as_array();
  ASSERT_EQ(stays.size(), 3u);
  // Sessions count from the newest stay, so b3 is 1 although it is stored after b1 and b2. The
  // export numbers visits the other way round.
  EXPECT_EQ(stays[0], (json::object{{"session", 1},
                                    {"bookingId", "b3"},
                                    {"status", "checked-in"},
                                    {"badge", "Live Stay"},
                                    {"dates", "10 Mar 2026 - 12 Mar 2026"},
                                    {"rooms", "Room 102"},
                                    {"times", "14:00 ARR | 11:00 DEP"}}));
  EXPECT_EQ(stays[1].at("rooms"), "Room 101, 102");
  EXPECT_EQ(stays[1].at("badge"), "Past Stay");
  EXPECT_EQ(stays[2].at("bookingId"), "b1");
  // The question depends on the number of bookings: a plural count for three, "1 booking" for one,
  // and a shorter text without the warning for a guest who has none.
  EXPECT_EQ(detail.at("deleteQuestion").at("message"),
            "Guest \"asha Rao\" has 3 bookings on record. Deleting the guest will leave those "
            "bookings without a guest reference (they'll show as \"Unknown Guest\"). This cannot "
            "be undone. Continue?");
  EXPECT_EQ(ok("guest_detail", {{"id", "c2"}}).at("deleteQuestion").at("message"),
            "Guest \"Bela\" has 1 booking on record. Deleting the guest will leave those bookings "
            "without a guest reference (they'll show as \"Unknown Guest\"). This cannot be "
            "undone. Continue?");
  EXPECT_EQ(ok("guest_detail", {{"id", "c4"}}).at("deleteQuestion").at("message"),
            "Permanently delete guest \"dev\"? This cannot be undone.");
  EXPECT_EQ(call("guest_detail", {{"id", "c9"}}).error, "Guest not found");
}

TEST_F(GuestsTest, AnEditCleansTheFormAndKeepsOtherFields) {
  // The phone's digits are 987654321099, cut to the first ten. That is c1's own stored number, so
  // the duplicate check must not count the guest being edited.
  auto edit = form("c1", "  Asha R. Rao ", " 98765-43210 99");
  // The digits 4110019 are cut to six, giving 411001. The vehicle number below is put in capitals
  // and cut from 15 characters to 13.
  edit["pincode"] = "411 001-9";
  edit["vehicleNo"] = "mh12ab1234xyz99";
  edit["idProofType"] = "Voter ID";
  edit["address"] = " 12 MG Road ";
  const auto saved = ok("guest_update", edit).as_object();
  EXPECT_EQ(saved.at("name"), "Asha R. Rao");
  EXPECT_EQ(saved.at("phone"), "9876543210");
  EXPECT_EQ(saved.at("pincode"), "411001");
  EXPECT_EQ(saved.at("vehicleNo"), "MH12AB1234XYZ");
  // Unlike the name, the address keeps its outer spaces.
  EXPECT_EQ(saved.at("address"), " 12 MG Road ");
  // The form sends neither the image nor the note, so an update has to change the stored record
  // and not replace it with the form.
  EXPECT_EQ(saved.at("idProofImage"), "data:image/png;base64,AAAA");
  EXPECT_EQ(saved.at("loyaltyNote"), "prefers sea view");
  EXPECT_EQ(saved.at("id"), "c1");
  EXPECT_EQ(stored("customers").at(0), saved);
  const auto entry = last_audit();
  EXPECT_EQ(entry.at("summary"), "Edited guest record — Asha R. Rao");
  EXPECT_EQ(entry.at("entityId"), "c1");
  EXPECT_EQ(entry.at("metadata"), (json::object{{"phone", "9876543210"}}));
}

TEST_F(GuestsTest, RefusedEditsChangeNothing) {
  // Taken before the refused calls and compared after them, so a partial write or a stray audit
  // entry in the database would show.
  const std::string db_before = read_db();
  struct Case {
    json::object args;
    const char* error;
  };
  // The last three cases fail after cleaning or on lookup: blanks trim to an empty name, "-- --"
  // holds no digits and so leaves an empty phone, and c9 does not exist.
  const Case cases[] = {
      {form("c2", "Bela", "9876543210"),
       "Phone already used by guest \"asha Rao\". Cannot save duplicate."},
      {form("c2", "   ", "9000000001"), "Name and phone are required"},
      {form("c2", "Bela", "-- --"), "Name and phone are required"},
      {form("c9", "Zed", "9111111111"), "Guest not found"},
  };
  for (const auto& c : cases) {
    const auto answer = call("guest_update", c.args);
    EXPECT_EQ(answer.kind, ErrorKind::Invalid);
    EXPECT_EQ(answer.error, c.error);
  }
  EXPECT_EQ(read_db(), db_before);
  // From here only the customers are compared, so whatever signing out and in may store does not
  // affect the result.
  const auto customers = stored("customers");
  ok("auth_logout");
  sign_in_as("accountant");
  // This form is valid and its phone is unused, so the refusal can only come from the role.
  EXPECT_EQ(call("guest_update", form("c2", "Bela", "9000000009")).kind, ErrorKind::Denied);
  EXPECT_EQ(stored("customers"), customers);
}

TEST_F(GuestsTest, DeletingAGuestOrphansItsBookings) {
  sign_in_as("receptionist");
  EXPECT_EQ(call("guest_delete", {{"id", "c1"}}).kind, ErrorKind::Denied);
  sign_in_as_admin();
  // Compared after the deletion to show that the three bookings still name c1: they are counted
  // and reported, not changed.
  const auto bookings_before = stored("bookings");
  EXPECT_EQ(ok("guest_delete", {{"id", "c1"}}),
            (json::object{{"orphanedBookings", 3},
                          {"notice",
                           "Guest deleted. 3 booking(s) orphaned — they'll show as "
                           "\"Unknown Guest\"."}}));
  EXPECT_EQ(stored("bookings"), bookings_before);
  EXPECT_EQ(stored("customers").size(), 3u);
  EXPECT_EQ(last_audit().at("metadata"),
            (json::object{{"phone", "9876543210"}, {"orphanedBookings", 3}}));
  // A guest without bookings gets the short notice, with no mention of orphans.
  EXPECT_EQ(ok("guest_delete", {{"id", "c4"}}).at("notice"), "Guest deleted.");
}

TEST_F(GuestsTest, TheExportHasOneRowPerStayNumberedFromTheNewest) {
  const auto rows = ok("guests_export_rows", {{"search", "a"}}).at("rows").as_array();
  // asha Rao: 3 stays; Bela, Chitra: 1 each (dev has no "a").
  ASSERT_EQ(rows.size(), 5u);
  // Rows run from the newest stay down while visit numbers count up from the oldest, so the first
  // of asha's three rows is visit 3.
  EXPECT_EQ(rows[0].at("Visit Number"), 3);
  EXPECT_EQ(rows[1].at("Visit Number"), 2);
  EXPECT_EQ(rows[2].at("Visit Number"), 1);
  const auto& paid = rows[1].as_object();
  // JSON objects compare equal whatever the order of their keys, so the keys are copied to a
  // vector to check the column order too.
  std::vector<std::string> columns;
  for (const auto& [key, value] : paid) columns.emplace_back(key);
  EXPECT_EQ(columns,
            (std::vector<std::string>{
                "Guest Name",     "Phone",           "Email",           "Address",
                "Pincode",        "ID Proof Type",   "ID Proof Number", "Vehicle Number",
                "Visit Number",   "Room Numbers",    "Check-In Date",   "Check-In Time",
                "Check-Out Date", "Check-Out Time",  "Males",           "Females",
                "Children",       "Coming From",     "Going To",        "Purpose of Visit",
                "Reference By",   "Advance Payment", "Discount",        "Discount Reason",
                "Payment Mode",   "Narration",       "Total Bill",      "Booking Status"}));
  EXPECT_EQ(paid.at("Email"), "N/A");
  EXPECT_EQ(paid.at("Room Numbers"), "101, 102");
  EXPECT_EQ(paid.at("Check-In Date"), "05-03-2026");
  EXPECT_EQ(paid.at("Males"), 2);
  EXPECT_EQ(paid.at("Coming From"), "Pune");
  EXPECT_EQ(paid.at("Going To"), "N/A");
  // Two nights of Standard 1000 + Deluxe 2500, breakfast 2 × 250, the
  // unknown add-on at 0, less advance 1000 and discount 200.
  EXPECT_EQ(paid.at("Total Bill"), 6300);
  EXPECT_EQ(paid.at("Booking Status"), "CHECKED-OUT");

  // A guest with no stays still gets one row. Its visit number is 0 and its discount is blank,
  // whereas a stay that lacks a discount exports 0.
  const auto lone = ok("guests_export_rows", {{"search", "dev"}}).at("rows").at(0).as_object();
  EXPECT_EQ(lone.at("Visit Number"), 0);
  EXPECT_EQ(lone.at("Booking Status"), "No Visits Registered");
  EXPECT_EQ(lone.at("Discount"), "");
  EXPECT_EQ(lone.at("Room Numbers"), "N/A");

  EXPECT_EQ(call("guests_export_rows", {{"search", "nobody"}}).error, "No guest records to export");
}

TEST_F(GuestsTest, MissingMoneyMembersAndDatesExportAsZeroNotApplicableAndOneNight) {
  // Replaces every booking with one that has no status, no check-out and no members, an advance
  // that is not a number and an arrival that is not a date. The export must still produce a row:
  // the advance counts as 0, the dates read "N/A", and the bill falls back to one night.
  seed({{"bookings", json::array{json::object{{"id", "old"},
                                              {"customerId", "c4"},
                                              {"roomIds", json::array{"r2"}},
                                              {"advancePayment", "abc"},
                                              {"checkInDate", "soon"}}}}});
  const auto row = ok("guests_export_rows", {{"search", "dev"}}).at("rows").at(0).as_object();
  EXPECT_EQ(row.at("Check-In Date"), "N/A");
  EXPECT_EQ(row.at("Check-Out Date"), "N/A");
  EXPECT_EQ(row.at("Check-In Time"), "N/A");
  EXPECT_EQ(row.at("Males"), 0);
  EXPECT_EQ(row.at("Advance Payment"), 0);
  EXPECT_EQ(row.at("Discount"), 0);
  EXPECT_EQ(row.at("Total Bill"), 2500);  // one night of Deluxe

  const auto invoice = ok("guest_stay_invoice", {{"bookingId", "old"}, {"purpose", "view"}})
                           .at("description")
                           .as_object();
  EXPECT_EQ(invoice.at("stay").at("nights"), 1);
  EXPECT_EQ(invoice.at("total"), 2500);
  // The invoice gives an unreadable arrival as null, where the export writes "N/A".
  EXPECT_EQ(invoice.at("stay").at("arrival"), nullptr);
}

TEST_F(GuestsTest, AnAadhaarNumberShowsOnlyItsLastFourDigitsOutsideTheEditForm) {
  // stored() returns a copy, so the changed array has to be seeded back to take effect.
  auto customers = stored("customers");
  customers[0].as_object()["idProofNo"] = "123456789012";
  auto pan = customer("c9", "Pan Holder", "9000000009");
  pan["idProofType"] = "PAN Card";
  pan["idProofNo"] = "ABCDE1234F";
  customers.push_back(pan);
  seed({{"customers", customers}});
  // Reads the ID number from the first exported row, so each search has to match the intended
  // guest first.
  const auto shown = [&](const char* search) {
    return ok("guests_export_rows", {{"search", search}}).at("rows").at(0).at("ID Proof Number");
  };
  EXPECT_EQ(shown("asha"), "XXXX XXXX 9012");
  EXPECT_EQ(shown("pan holder"), "ABCDE1234F") << "other types stay as they are";
  EXPECT_EQ(ok("guest_stay_invoice", {{"bookingId", "b2"}, {"purpose", "print"}})
                .at("description")
                .at("customer")
                .at("idProof"),
            "Aadhaar: XXXX XXXX 9012");
  // The guest's own form: whole for those who may edit bookings.
  EXPECT_EQ(ok("guest_detail", {{"id", "c1"}}).at("guest").at("idProofNo"), "123456789012");
  // The same command now answers a role that sees the number masked, while the stored record keeps
  // all twelve digits.
  sign_in_as("accountant");
  EXPECT_EQ(ok("guest_detail", {{"id", "c1"}}).at("guest").at("idProofNo"), "XXXX XXXX 9012");
  EXPECT_EQ(stored("customers").at(0).at("idProofNo"), "123456789012") << "only shown masked";
}

TEST_F(GuestsTest, TheAuditInvoiceOfAStay) {
  const auto audit = ok("guest_stay_invoice", {{"bookingId", "b2"}, {"purpose", "view"}});
  EXPECT_EQ(audit.at("share"),
            (json::object{{"kind", "invoice"}, {"total", 0}, {"paymentMode", "Bank"}}));
  const auto view = audit.at("description").as_object();
  EXPECT_EQ(view.at("type"), "invoice");
  EXPECT_EQ(view.at("reference"), "AUDIT-b2");
  EXPECT_EQ(view.at("paymentMode"), "CASH");
  // Advance and discount are listed as positive amounts and marked by a flag; the total subtracts
  // them: 2000 + 5000 + 500 - 1000 - 200 = 6300. The unknown add-on keeps its line at 0, and the
  // booked service has no line.
  EXPECT_EQ(view.at("costs"), json::parse(R"j([
              {"label": "Accommodation: Room 101 (Standard)", "amount": 2000},
              {"label": "Accommodation: Room 102 (Deluxe)", "amount": 5000},
              {"label": "Addon: Breakfast (x2)", "amount": 500},
              {"label": "Addon: Unknown (x1)", "amount": 0},
              {"label": "Advance Adjusted", "subLabel": "(ONLINE · 05 Mar 2026)", "amount": 1000,
               "isAdjustment": true},
              {"label": "Discount Applied", "amount": 200, "isDiscount": true}])j"));
  EXPECT_EQ(view.at("total"), 6300);
  // Masking works on the digits alone: "XY-4455-12" holds 445512, whose last four are 5512.
  EXPECT_EQ(view.at("customer").at("idProof"), "Aadhaar: XXXX XXXX 5512");
  EXPECT_EQ(view.at("stay").at("route"), "Pune → N/A");

  // Printing gives the stay a dated reference, 260305 for 5 March 2026, in place of "AUDIT-" and
  // the booking id.
  const auto printed = ok("guest_stay_invoice", {{"bookingId", "b2"}, {"purpose", "print"}})
                           .at("description")
                           .as_object();
  EXPECT_EQ(printed.at("reference"), "260305-HTL-0002");
  EXPECT_EQ(printed.at("paymentMode"), "Bank");
  // The template accepts what the directory hands it.
  const auto prepared =
      ok("document_prepare",
         {{"description", view}, {"defaultFormat", "a4"}, {"printConfig", nullptr}});
  EXPECT_EQ(prepared.at("badge"), "Tax Invoice");
  EXPECT_EQ(call("guest_stay_invoice", {{"bookingId", "nope"}, {"purpose", "view"}}).error,
            "Booking not found");
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
