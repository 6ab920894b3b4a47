// What the registration screen reads: the form (new or loaded), the quote,
// the Arrivals panel, past-guest suggestions and its documents.
#include <gtest/gtest.h>

#include "tests/frontoffice/registration/registration_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// Both at and as_string throw on a missing key or a value that is no string, so a null field stops
// the test instead of passing as an empty text. The result is a copy because callers pass
// temporaries, such as an answer that is gone once the statement ends.
std::string text(const json::value& value, std::string_view key) {
  return std::string(value.as_object().at(key).as_string());
}

// Adds two bookings that differ in what they lack: b-adv is a reservation without rooms, and
// b-lost is checked in to r3 for a customer, "gone", who is not in the list.
class RegistrationScreenTest : public RegistrationTest {
 protected:
  void SetUp() override {
    // The base set-up goes first: it registers the commands and seeds rooms and add-ons, while
    // bookings and customers are given their own lists below.
    RegistrationTest::SetUp();
    // Stored instants are UTC and the screen shows Indian time, 5:30 ahead: 04:05 is read back as
    // 09:35 in the Arrivals panel, and the check-in at 08:30 is 14:00 on the 20th.
    auto reserved = booking("b-adv", "c1", {}, "advance", "2026-03-13T04:05:00.000Z");
    reserved["checkInDate"] = "2026-03-20T08:30:00.000Z";
    reserved["checkInTime"] = "14:00";
    reserved["checkOutDate"] = "2026-03-22T05:30:00.000Z";
    reserved["checkOutTime"] = "";
    reserved["members"] = {{"males", 2}, {"females", 1}, {"children", 1}};
    reserved["advancePayment"] = 2000;
    // The two payment modes differ so that a read of the wrong field shows up in the form and on
    // the receipt.
    reserved["advancePaymentMode"] = "Online";
    reserved["paymentMode"] = "Credit";
    // The same add-on is listed twice, with 1 and then 3; the form has to load 3, not the sum of
    // 4.
    reserved["addons"] =
        json::array{{{"addonId", "a1"}, {"quantity", 1}}, {{"addonId", "a1"}, {"quantity", 3}}};
    auto orphan = booking("b-lost", "gone", {"r3"}, "checked-in", "2026-03-12T04:05:00.000Z");
    seed({{"bookings", json::array{reserved, orphan}},
          {"customers", json::array{customer("c1", "Asha Rao", "9876543210"),
                                    customer("c2", "Ashok", "9000011111"),
                                    customer("c3", "Bela", "9123400000")}}});
  }
};

// With the clock at 14 March 10:00, the arrival defaults to this moment and the departure to 11:00
// the next day.
TEST_F(RegistrationScreenTest, ANewFormStartsFromTheDefaults) {
  const auto answer = ok("registration_form", {{"bookingId", nullptr}});
  const auto& f = answer.at("form");
  EXPECT_EQ(text(answer, "title"), "Guest Check-in");
  EXPECT_EQ(text(answer, "receiptLabel"), "Next Receipt No");
  // The set-up leaves the counter at 41, so the next number is 42, padded to four digits behind
  // the date. HTL appears where no hotel name supplies initials.
  EXPECT_EQ(text(answer, "receiptNo"), "260314-HTL-0042");
  EXPECT_EQ(text(f, "arrivalDate"), "2026-03-14");
  EXPECT_EQ(text(f, "arrivalTime"), "10:00");
  EXPECT_EQ(text(f, "checkOutDate"), "2026-03-15");
  EXPECT_EQ(text(f, "checkOutTime"), "11:00");
  EXPECT_EQ(f.at("members"), (json::object{{"males", 1}, {"females", 0}, {"children", 0}}));
  EXPECT_EQ(text(f.at("guest"), "idProofType"), "Aadhaar");
  std::vector<std::string> rooms;
  for (const auto& room : answer.at("rooms").as_array()) rooms.push_back(text(room, "number"));
  EXPECT_EQ(rooms, (std::vector<std::string>{"101", "102"})) << "only available rooms";
  // What comes out goes back in unchanged: 10:00 today to 11:00 tomorrow is
  // a day and an hour, so two nights.
  EXPECT_EQ(ok("registration_quote", {{"form", f}}).at("nights"), 2);
}

TEST_F(RegistrationScreenTest, AStoredBookingLoadsIntoTheForm) {
  const auto answer = ok("registration_form", {{"bookingId", "b-adv"}});
  const auto& f = answer.at("form");
  EXPECT_EQ(text(answer, "title"), "Update Check-in");
  EXPECT_EQ(text(answer, "receiptLabel"), "Receipt No");
  EXPECT_EQ(answer.at("warning"), nullptr);
  EXPECT_EQ(answer.at("passkeyRequired"), true);
  EXPECT_EQ(text(f, "checkOutTime"), "11:00") << "a blank time loads as 11:00";
  EXPECT_EQ(text(f, "paymentMode"), "Online") << "the advance's own mode, not the settlement's";
  EXPECT_EQ(f.at("addons"), (json::object{{"a1", 3}})) << "a later entry wins";
  EXPECT_EQ(text(f.at("guest"), "id"), "c1");

  // A whole Aadhaar number only for those who may edit the booking.
  auto customers = stored("customers");
  // The list is a copy of what is stored, so the change takes effect only when it is seeded back.
  // Entry 0 is c1, the guest of b-adv.
  customers[0].as_object()["idProofType"] = "Aadhaar";
  customers[0].as_object()["idProofNo"] = "123456789012";
  seed({{"customers", customers}});
  // Asks for the form afresh on each call, so the answer depends on who is signed in at that
  // moment.
  const auto id_number = [&] {
    return text(ok("registration_form", {{"bookingId", "b-adv"}}).at("form").at("guest"),
                "idProofNo");
  };
  EXPECT_EQ(id_number(), "123456789012");
  sign_in_as("accountant");
  EXPECT_EQ(id_number(), "XXXX XXXX 9012");
  // Going back to admin keeps the accountant's restrictions out of the reads that follow.
  sign_in_as_admin();

  const auto lost = ok("registration_form", {{"bookingId", "b-lost"}});
  EXPECT_EQ(text(lost, "warning"),
            "Guest record missing for this booking — please re-enter guest details to re-link.");
  EXPECT_EQ(lost.at("form").at("guest").at("id"), nullptr);
  // Room r3 is occupied and would be missing from a new form's list; here it is added at the end
  // because this booking holds it.
  EXPECT_EQ(text(lost.at("rooms").as_array().back(), "number"), "103") << "its own room is listed";
  EXPECT_EQ(lost.at("passkeyRequired"), false);
}

// From the 14th 14:00 to the 16th 15:00 is 49 hours, so three nights. Rooms cost (2000 + 3500) × 3
// = 16500; add-ons are charged once, not per night: 2 × 250 + 500 = 1000. The total of 17500 less
// the advance of 1000 leaves 16500, which equals the room charges only by coincidence.
TEST_F(RegistrationScreenTest, TheQuoteAddsRoomsAddonsAndServices) {
  auto f = form();
  f["roomIds"] = json::array{"r1", "r2"};
  f["checkOutTime"] = "15:00";  // past the 16th 14:00: a third night
  f["addons"] = {{"a1", 2}, {"a2", 1}};
  f["advancePayment"] = 1000;
  EXPECT_EQ(ok("registration_quote", {{"form", f}}), (json::object{{"nights", 3},
                                                                   {"roomCharges", 16500},
                                                                   {"addonCharges", 1000},
                                                                   {"serviceCharges", 0},
                                                                   {"total", 17500},
                                                                   {"advance", 1000},
                                                                   {"discount", 0},
                                                                   {"balance", 16500}}));
}

// Only b-adv counts, since b-lost is already checked in. Its four guests are 2 males, 1 female and
// 1 child added up.
TEST_F(RegistrationScreenTest, ArrivalsListTheReservations) {
  const auto list = ok("arrivals_list");
  EXPECT_EQ(list.at("count"), 1);
  EXPECT_EQ(list.at("rows").at(0), (json::object{{"bookingId", "b-adv"},
                                                 {"guestName", "Asha Rao"},
                                                 {"arrival", "20 Mar"},
                                                 {"guests", "4 Guests"},
                                                 {"bookedAt", "09:35"},
                                                 {"advance", 2000}}));
}

TEST_F(RegistrationScreenTest, SuggestionsMatchNamesOrPhoneDigits) {
  const auto ids = [this](const char* typed) {
    std::vector<std::string> out;
    // The answer is held in a local because the loop walks an array inside it; looping over a
    // temporary's array would leave the reference dangling.
    const auto found = ok("guest_suggestions", {{"text", typed}});
    for (const auto& c : found.as_array()) out.push_back(text(c, "id"));
    return out;
  };
  using V = std::vector<std::string>;
  // Letter case is ignored, so "ash" finds both Asha and Ashok.
  EXPECT_EQ(ids("ash"), (V{"c1", "c2"}));
  // Digits may match anywhere in the phone: 1234 sits in the middle of 9123400000. Blank text,
  // tried further down, suggests nobody rather than everybody.
  EXPECT_EQ(ids("1234"), (V{"c3"}));
  EXPECT_EQ(ids("98765"), (V{"c1"}));
  EXPECT_EQ(ids("  "), V{});
  EXPECT_EQ(ids("zed"), V{});
  auto many = json::array();
  // Eight guests share one name, so the five answered below show the limit on suggestions.
  for (int i = 0; i < 8; ++i)
    many.push_back(customer(("m" + std::to_string(i)).c_str(), "Mira", "9"));
  seed({{"customers", many}});
  EXPECT_EQ(ids("mira").size(), 5u);
}

// The advance receipt is made from a stored booking, the registration paper from a form that was
// not saved. That paper therefore carries 0042, the next number, as its reference.
TEST_F(RegistrationScreenTest, DocumentsFollowTheBooking) {
  const auto receipt = ok("advance_receipt_document", {{"bookingId", "b-adv"}});
  EXPECT_EQ(text(receipt, "badge"), "Advance Receipt");
  EXPECT_EQ(text(receipt, "reference"), "b-adv");
  EXPECT_EQ(text(receipt, "paymentMode"), "ONLINE");
  EXPECT_EQ(text(receipt, "nights"), "2 NIGHTS");
  // The total here equals the advance that was paid, 2000.
  EXPECT_EQ(text(receipt.at("finance"), "total"), "₹2,000");
  EXPECT_EQ(call("advance_receipt_document", {{"bookingId", "nope"}}).error, "Booking not found");

  auto f = form();
  f["advancePayment"] = 500;
  f["addons"] = {{"a2", 1}};
  f["comingFrom"] = "Pune";
  // The number is typed with spaces and still comes out masked, although the form shows this same
  // user a stored number in full.
  f["guest"].as_object()["idProofNo"] = "1234 5678 9012";
  const auto paper = ok("registration_document", {{"form", f}});
  EXPECT_EQ(text(paper.at("guest"), "idProof"), "Aadhaar: XXXX XXXX 9012");
  EXPECT_EQ(text(paper, "badge"), "Registration Receipt");
  EXPECT_EQ(text(paper, "reference"), "260314-HTL-0042");
  const auto& costs = paper.at("finance").at("costs").as_array();
  ASSERT_EQ(costs.size(), 3u);
  EXPECT_EQ(text(costs[0], "label"), "Room 101 (Deluxe) × 2 nights");
  EXPECT_EQ(text(costs[1], "label"), "Extra Bed × 1");
  EXPECT_EQ(text(costs[2], "label"), "Less: Advance Credited");
  // Two nights at 2000 plus the extra bed at 500, less the advance of 500, makes 4000.
  EXPECT_EQ(text(paper.at("finance"), "total"), "₹4,000");
  EXPECT_EQ(text(paper, "route"), "Pune → —");

  // Only the booking id changes, so the other badge comes from the stored reservation and not from
  // the form's own fields.
  auto reserved = f;
  reserved["bookingId"] = "b-adv";
  EXPECT_EQ(text(ok("registration_document", {{"form", reserved}}), "badge"), "Advance Receipt");
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
