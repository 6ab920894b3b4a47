// The check-out reads: the list of checked-in stays, the folio, the invoice
// and the refusals every check-out command shares.
#include <gtest/gtest.h>

#include "tests/frontoffice/checkout/checkout_test_env.hpp"

namespace roomvale::frontoffice::testing {
namespace {

namespace json = boost::json;

// "₹1,500" as 1500.
double rupees(const json::value& text) {
  std::string digits;
  for (const char ch : text.as_string()) {
    // The bytes of the rupee sign and the comma are not digits and drop out. A minus sign or a
    // decimal point would drop out as well, so this suits whole amounts whose sign the caller
    // knows.
    if (ch >= '0' && ch <= '9') digits += ch;
  }
  // stod throws on an empty string, so a text without any digit ends the test instead of counting
  // as 0.
  return std::stod(digits);
}

class CheckoutFolioTest : public CheckoutTest {
 protected:
  // By default b1 leaves on 6 March at 11:00, 21 hours after its arrival, which is one night.
  // Fields in with replace these defaults.
  json::object folio(const json::object& with = {}) {
    json::object args{
        {"bookingId", "b1"}, {"checkOutDate", "2026-03-06"}, {"checkOutTime", "11:00"}};
    for (const auto& [key, value] : with) args[key] = value;
    return ok("checkout_folio", args).as_object();
  }
};

// Nights are the time since the arrival on 5 March 14:00, rounded up to whole days, with at least
// one. 24 hours give 1 and a minute more gives 2. An unreadable date or time falls back to the
// clock: 49 hours give 3.
TEST_F(CheckoutFolioTest, NightsCountTheDistanceToTheChosenCheckOut) {
  struct Case {
    const char *date, *time;
    int nights;
  } cases[] = {
      {"2026-03-06", "11:00", 1}, {"2026-03-06", "14:00", 1},
      {"2026-03-06", "14:01", 2},  // a minute past a whole day is another night
      {"2026-03-05", "14:00", 1},  // no distance still bills a night
      {"2026-02-30", "11:00", 3},  // no such day: now (7 March 15:00)
      {"2026-03-06", "25:00", 3},
  };
  for (const auto& c : cases) {
    const auto answer = folio({{"checkOutDate", c.date}, {"checkOutTime", c.time}});
    EXPECT_EQ(answer.at("nights"), c.nights) << c.date << " " << c.time;
    EXPECT_EQ(answer.at("roomTotal"), 1500 * c.nights) << c.date << " " << c.time;
  }
}

TEST_F(CheckoutFolioTest, ACheckOutBeforeTheArrivalOrAYearAwayIsRefused) {
  constexpr const char* kBefore = "Check-out cannot be before the check-in (05 March 2026)";
  constexpr const char* kTooLong = "A stay can be at most 366 nights";
  // Finalising asks for a date it can read first; days outside the years
  // 2000–2099 are none.
  constexpr const char* kUnreadable = "Please enter a valid check-out date and time";
  // The limit counts billed nights: 7 March 2027 11:00 is 366 days and 21 hours after the arrival,
  // which rounds up to 367 and is refused.
  const struct {
    const char *date, *folio_refusal, *finalize_refusal;
  } cases[] = {
      {"2026-03-04", kBefore, kBefore},      {"0000-01-01", kBefore, kUnreadable},
      {"1999-12-31", kBefore, kUnreadable},  {"2027-03-07", kTooLong, kTooLong},
      {"9999-12-31", kTooLong, kUnreadable},
  };
  for (const auto& c : cases) {
    // Both commands get the same dates, so an impossible stay shown in the folio cannot be
    // finalized either.
    for (const char* command : {"checkout_folio", "checkout_finalize"}) {
      const json::value before = store_->document();
      const auto answer =
          call(command, {{"bookingId", "b1"}, {"checkOutDate", c.date}, {"checkOutTime", "11:00"}});
      EXPECT_EQ(answer.error,
                std::string(command) == "checkout_folio" ? c.folio_refusal : c.finalize_refusal)
          << command << " " << c.date;
      // A refused finalize must leave b1 checked in, or the following rows would fail for another
      // reason.
      EXPECT_EQ(json::value(store_->document()), before) << c.date;
    }
  }
  // The neighbours: the arrival's own day, and 366 nights after it.
  EXPECT_EQ(folio({{"checkOutDate", "2026-03-05"}, {"checkOutTime", "09:00"}}).at("nights"), 1);
  // Exactly 366 times 24 hours after the arrival is the last moment accepted.
  EXPECT_EQ(folio({{"checkOutDate", "2027-03-06"}, {"checkOutTime", "14:00"}}).at("nights"), 366);
}

TEST_F(CheckoutFolioTest, TheFolioPricesTodaysCatalogueInWholeRupees) {
  // 101 Deluxe, 102 Suite, 103 of a vanished type, a vanished room; two
  // breakfasts, a vanished add-on, one laundry of 120.5 from older data.
  seed_stay("b1", json::array{"r1", "r2", "r3", "r9"},
            {{"addons", json::array{{{"addonId", "a1"}, {"quantity", 2}},
                                    {{"addonId", "gone"}, {"quantity", 1}}}},
             {"services", json::array{{{"serviceId", "s1"}, {"quantity", 1}}}},
             {"advancePayment", 999.5}});
  // Only o1 and o2 can be offered: o3 is paid and o4 belongs to another booking.
  seed_tab("o1", "b1", 400);
  seed_tab("o2", "b1", 150.5);
  seed_tab("o3", "b1", 90, "paid");
  seed_tab("o4", "b2", 70);

  const auto answer = folio({{"discount", 100.4}, {"tabIds", json::array{"o2", "o3"}}});
  EXPECT_EQ(answer.at("reference"), "260305-HTL-0001");
  // 1500 + 3000; the room of a vanished type and the vanished room add nothing, and neither stops
  // the folio.
  EXPECT_EQ(answer.at("roomTotal"), 4500);
  EXPECT_EQ(answer.at("addonsTotal"), 621);  // 500 + 120.5, the half upwards
  EXPECT_EQ(answer.at("subtotal"), 5121);
  // The advance of 999.5 is rounded before it is subtracted, as is the discount of 100.4.
  EXPECT_EQ(answer.at("advance"), 1000);
  EXPECT_EQ(answer.at("discount"), 100);
  // 5121 − 1000 − 100, worked out from the rounded parts, so the lines shown add up to the total.
  EXPECT_EQ(answer.at("total"), 4021);
  EXPECT_EQ(answer.at("tabsTotal"), 150.5) << "a chosen tab paid meanwhile is left out";
  // Tabs keep their exact amount: 4021 + 150.5.
  EXPECT_EQ(answer.at("netPayable"), 4171.5);
  EXPECT_EQ(answer.at("netLabel"), "Net Payable");
  EXPECT_EQ(answer.at("tabsSettled"),
            (json::array{{{"reference", "260306-HTL-o2-R"}, {"amount", 150.5}}}));
  EXPECT_EQ(answer.at("totalReceived"), 4171.5);
  // Open tabs are listed whether chosen or not, so o1 appears although only o2 was ticked.
  EXPECT_EQ(
      answer.at("openTabs"),
      (json::array{
          {{"id", "o1"}, {"reference", "260306-HTL-o1-R"}, {"itemCount", 1}, {"balance", 400}},
          {{"id", "o2"}, {"reference", "260306-HTL-o2-R"}, {"itemCount", 1}, {"balance", 150.5}}}));

  seed_stay("b1", json::array{"r1"}, {{"advancePayment", 5000}});
  const auto refund = folio();
  // The total stays negative, 1500 − 5000, and the label turns to a refund.
  EXPECT_EQ(refund.at("total"), -3500);
  EXPECT_EQ(refund.at("netLabel"), "Refund Due");
}

// The folio reads the orders through a lookup kept between calls: a tab
// opened, paid or moved since the last look shows as it is now.
TEST_F(CheckoutFolioTest, TheFolioFollowsTabsChangedSinceTheLastLook) {
  seed_tab("o1", "b1", 400);
  // This first look fills the lookup, so the tab opened next tests whether it is renewed.
  EXPECT_EQ(folio().at("openTabs").as_array().size(), 1u);
  seed_tab("o2", "b1", 150);
  const auto both = folio({{"tabIds", json::array{"o2"}}});
  EXPECT_EQ(both.at("openTabs").as_array().size(), 2u);
  EXPECT_EQ(both.at("tabsTotal"), 150);

  // stored() hands out a copy; the edits reach the store only through the seed below.
  auto orders = stored("restaurantOrders");
  orders[0].as_object()["status"] = "paid";
  orders[1].as_object()["bookingId"] = "b2";
  // The two orders also change places, so a lookup that remembered positions would read the wrong
  // one.
  seed({{"restaurantOrders", json::array{orders[1], orders[0]}}});
  EXPECT_TRUE(folio().at("openTabs").as_array().empty());
  const auto moved = call("checkout_folio", {{"bookingId", "b1"}, {"tabIds", json::array{"o2"}}});
  // A tab moved to another booking gets the same refusal as one that does not exist.
  EXPECT_EQ(moved.error, "Tab o2 is not an order of booking b1");
}

TEST_F(CheckoutFolioTest, TheListHoldsCheckedInStaysOnly) {
  // The customer id matches nobody, so the list falls back to "Unknown Guest" instead of dropping
  // the stay.
  seed_stay("260306-HSV-0042", json::array{"r1", "r2"}, {{"customerId", "nobody"}});
  // This stay is complete apart from its status, so the status alone keeps it off the list.
  auto left = booking("b3", "c1", json::array{"r3"}, "checked-out", "2026-03-01T08:30:00.000Z");
  auto bookings = stored("bookings");
  bookings.push_back(left);
  seed({{"bookings", bookings}});

  // An id that already has the form of a reference is shown as it is, while b1 gets one built with
  // its arrival day.
  EXPECT_EQ(ok("checkout_list"), (json::array{{{"bookingId", "b1"},
                                               {"reference", "260305-HTL-0001"},
                                               {"guestName", "Asha Rao"},
                                               {"rooms", "Room 101"}},
                                              {{"bookingId", "260306-HSV-0042"},
                                               {"reference", "260306-HSV-0042"},
                                               {"guestName", "Unknown Guest"},
                                               {"rooms", "Room 101, 102"}}}));
}

TEST_F(CheckoutFolioTest, TheInvoiceListsEveryChargeItTotalsAndWritesNothing) {
  // The vanished add-on must still have its line, under the general name "Addon". Laundry costs 2
  // × 120.5 = 241.
  seed_stay("b1", json::array{"r1"},
            {{"addons", json::array{{{"addonId", "a1"}, {"quantity", 2}},
                                    {{"addonId", "gone"}, {"quantity", 1}}}},
             {"services", json::array{{{"serviceId", "s1"}, {"quantity", 2}}}},
             {"advancePayment", 1000},
             {"advancePaymentMode", "Online"},
             {"checkedInBy", {{"displayName", "Meera"}}}});
  seed_tab("o1", "b1", 400);
  // The invoice command is a preview, so the document must be the same after it.
  const auto before = store_->document();
  const auto paper = ok("checkout_invoice", settlement({{"discount", 200},
                                                        {"discountReason", " Repeat guest "},
                                                        {"narration", "Late flight"},
                                                        {"paymentMode", "Bank"},
                                                        {"tabIds", json::array{"o1"}}}))
                         .as_object();
  EXPECT_EQ(store_->document(), before);
  EXPECT_EQ(paper.at("layout"), "a4");
  EXPECT_EQ(paper.at("badge"), "Tax Invoice");
  EXPECT_EQ(paper.at("reference"), "260305-HTL-0001");
  // The paper is dated by the clock, not by the chosen check-out on 6 March.
  EXPECT_EQ(paper.at("date"), "07 March 2026");
  // Only the last four digits of the identity number are printed.
  EXPECT_EQ(paper.at("guest").at("idProof"), "Aadhaar: XXXX XXXX 1234");
  EXPECT_EQ(paper.at("arrival"), "IN: 05 Mar 2026 (14:00)");
  EXPECT_EQ(paper.at("checkout"), "OUT: 06 Mar 2026 (11:00)");
  const auto& finance = paper.at("finance").as_object();
  json::array labels;
  double lines = 0;
  for (const auto& line : finance.at("costs").as_array()) {
    const std::string label(line.at("label").as_string());
    labels.push_back(line.at("label"));
    // The amounts are read without a sign, so the "Less: " label decides which lines are
    // subtracted.
    lines += (label.starts_with("Less: ") ? -1 : 1) * rupees(line.at("amount"));
  }
  EXPECT_EQ(labels,
            (json::array{"Room Accomodation(1 Nights)", "Breakfast × 2", "Addon × 1", "Laundry × 2",
                         "Less: Discount — Repeat guest", "Less: Advance Payment Adjusted"}));
  EXPECT_EQ(finance.at("total"), "₹1,041") << "1500 + 500 + 241 − 200 − 1000; the tab is not on it";
  EXPECT_EQ(lines, 1041) << "the lines add up to the total";
  EXPECT_EQ(paper.at("paymentMode"), "BANK");
  EXPECT_EQ(paper.at("narration"), "Late flight");
  // The name comes from checkedInBy on the booking.
  EXPECT_EQ(paper.at("preparedBy"), "Prepared by: Meera");
}

TEST_F(CheckoutFolioTest, EveryCommandRefusesWhatNoCheckOutCanUse) {
  // b2 is already closed, so it serves as the wrong booking below, and its tab o4 as a tab of
  // someone else.
  seed_stay("b2", json::array{"r2"}, {{"status", "checked-out"}});
  seed_tab("o1", "b1", 400);
  seed_tab("o4", "b2", 70);
  const auto before = store_->document();
  // A discount sent as the text "50" is refused and not converted. One wrong tab spoils the whole
  // request, even when o1 beside it is valid.
  struct Case {
    json::object with;
    const char* error;
  } cases[] = {
      {{{"bookingId", "nope"}}, "Booking not found"},
      {{{"bookingId", "b2"}}, "Booking b2 is not checked in"},
      {{{"discount", -1}}, "Discount must be a number of at least 0"},
      {{{"discount", "50"}}, "Discount must be a number of at least 0"},
      {{{"tabIds", json::array{"o4"}}}, "Tab o4 is not an order of booking b1"},
      {{{"tabIds", json::array{"o1", "o9"}}}, "Tab o9 is not an order of booking b1"},
  };
  for (const char* command : {"checkout_folio", "checkout_invoice", "checkout_finalize"}) {
    for (const auto& c : cases) {
      auto args = settlement(c.with);
      if (std::string_view(command) == "checkout_folio") {
        // The folio shows amounts only, so it is asked without the fields that belong to the
        // settlement.
        for (const char* key : {"discountReason", "narration", "paymentMode"}) args.erase(key);
      }
      const auto answer = call(command, args);
      EXPECT_EQ(answer.kind, ErrorKind::Invalid) << command << ": " << c.error;
      EXPECT_EQ(answer.error, c.error) << command;
    }
  }
  // The folio takes no payment method, so only these two commands are tried with an unknown one.
  for (const char* command : {"checkout_invoice", "checkout_finalize"}) {
    const auto answer = call(command, settlement({{"paymentMode", "Card"}}));
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << command;
    EXPECT_EQ(answer.error, "Payment method must be Cash, Online, Bank or Credit");
  }
  // None of the refusals above, including those from checkout_finalize, may have written anything.
  EXPECT_EQ(store_->document(), before);

  ok("auth_logout");
  for (const char* command : {"checkout_list", "checkout_start", "checkout_folio",
                              "checkout_invoice", "checkout_finalize"}) {
    // The list takes no booking. The others get just its id, so the denial cannot depend on a
    // complete settlement being sent.
    const json::object args = std::string_view(command) == "checkout_list"
                                  ? json::object{}
                                  : json::object{{"bookingId", "b1"}};
    EXPECT_EQ(call(command, args).kind, ErrorKind::Denied) << command;
  }
}

}  // namespace
}  // namespace roomvale::frontoffice::testing
