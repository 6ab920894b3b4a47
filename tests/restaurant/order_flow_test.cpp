// Placing orders, tabs, payments, void and refund through the commands:
// the records, the voucher lines (every order's lines balancing) and the
// stock, each operation as one write.
#include <gtest/gtest.h>

#include "core/common/clock.hpp"
#include "tests/restaurant/order_test_env.hpp"

namespace roomvale::restaurant::testing {
namespace {

namespace key = store::key;

// Places orders through the commands and follows them through added items, payments, void and
// refund, checking at each stage the order record, its voucher lines, the stock and the audit
// text. Every test starts with tax on and two taxed dishes, so the expected figures include 5%.
// Order totals and voucher amounts are whole rupees, while tab payments and balances keep their
// fractions. Orders, customers, stock and the reference counter share one store, so a later step
// in a test sees what earlier ones left.
class OrderFlowTest : public OrderTest {
 protected:
  void SetUp() override {
    // The base set-up must run first, because the calls after it already go through the
    // environment it prepares.
    OrderTest::SetUp();
    set_tax(true);
    thali = menu_item("Thali", 500, 5);
    lassi = menu_item("Lassi", 50, 5);
  }
  // Only the fields a posting test compares: ledger, amount, side, mode, kind.
  static json::array shapes(const json::array& postings) {
    json::array out;
    for (const auto& line : postings) {
      const auto& p = line.as_object();
      // Stock consumption lines are left out so the sale can be compared alone;
      // PlacingWritesTheWholeOrderAtOnce looks at them.
      if (p.at("metadata").at("type") == "restaurant_consume") continue;
      out.push_back(json::array{p.at("ledgerId"), p.at("amount"), p.at("isDebit"),
                                p.at("paymentMode"), p.at("voucherType"),
                                p.at("metadata").at("type")});
    }
    return out;
  }
  // Ids of the two dishes, filled in again for each test because every test gets a fixture of its
  // own.
  std::string thali, lassi;
};

TEST_F(OrderFlowTest, PlacedOrdersPostBalancedLines) {
  // cash and bank are the money expected to be received by the order, which is zero for a tab that
  // nobody has paid yet.
  struct Case {
    const char* what;
    json::object args;
    json::array expected;  // [ledger, amount, debit, mode, voucher type, kind]
    double cash, bank;
  };
  // Each voucher line is rounded to a whole rupee. In the first case the discount of 25.5 posts as
  // 26, so the till gets 1000 + 50 - 26 = 1024. In the second, 5% of 50 is 2.5, posted as 3, which
  // makes 53. The last discount equals the whole bill, 100 + 5, so nothing is receivable and the
  // revenue line is a Sales voucher instead of a Journal.
  const Case cases[] = {
      {"prepaid cash with a discount: the till gets the total",
       walk_in(lines({{thali, 2}}), "prepaid", 25.5, "Cash"),
       json::array{json::array{"l4", 1000, false, "Cash", "Receipt", "restaurant_revenue"},
                   json::array{"l9", 50, false, "Cash", "Journal", "restaurant_tax"},
                   json::array{"l6", 26, true, "Cash", "Journal", "restaurant_discount"}},
       1024, 0},
      {"prepaid online goes to the bank", walk_in(lines({{lassi, 1}}), "prepaid", 0, "Online"),
       json::array{json::array{"l4", 50, false, "Online", "Receipt", "restaurant_revenue"},
                   json::array{"l9", 3, false, "Online", "Journal", "restaurant_tax"}},
       0, 53},
      {"postpaid balances through the receivable", walk_in(lines({{thali, 2}}), "postpaid"),
       json::array{json::array{"l4", 1000, false, "Journal", "Journal", "restaurant_revenue"},
                   json::array{"l9", 50, false, "Journal", "Journal", "restaurant_tax"},
                   json::array{"l8", 1050, true, "Journal", "Journal", "restaurant_ar_open"}},
       0, 0},
      {"postpaid with total 0: Sales revenue, discount, no receivable",
       walk_in(lines({{lassi, 2}}), "postpaid", 105),
       json::array{json::array{"l4", 100, false, "Journal", "Sales", "restaurant_revenue"},
                   json::array{"l9", 5, false, "Journal", "Journal", "restaurant_tax"},
                   json::array{"l6", 105, true, "Journal", "Journal", "restaurant_discount"}},
       0, 0},
  };
  for (const Case& c : cases) {
    const auto order = place(c.args);
    const auto postings = postings_of(order);
    EXPECT_EQ(shapes(postings), c.expected) << c.what;
    EXPECT_EQ(received_in(postings, "Cash"), c.cash) << c.what;
    EXPECT_EQ(received_in(postings, "Online") + received_in(postings, "Bank"), c.bank) << c.what;
    // Just the third case gets in here: the first two are prepaid and the last has a discount.
    if (order.at("paymentType") == "postpaid" && order.at("discount").to_number<double>() == 0) {
      EXPECT_EQ(journal_net(postings), 0) << c.what;
    }
    for (const auto& line : postings) {
      // The reference is stored in two places on every line, and both must name the same order.
      EXPECT_EQ(line.at("receiptNo"), order.at("reference")) << c.what;
      EXPECT_EQ(line.at("metadata").at("orderRef"), order.at("reference")) << c.what;
    }
  }
  // A postpaid order of total 0 nets through the discount, as a journal must.
  const auto zero = list(key::kRestaurantOrders).at(0).as_object();
  // The newest order is at the front of the list, so index 0 is the last case. A postpaid order
  // stays open even when nothing is owed.
  EXPECT_EQ(zero.at("status"), "open");
  EXPECT_EQ(zero.at("balance"), 0);
}

TEST_F(OrderFlowTest, PlacingWritesTheWholeOrderAtOnce) {
  // Ten held plus the one purchased makes 11; the three biryanis below take 3 and leave the 8
  // checked near the end.
  const auto stock = stock_item("Rice", 10, 40);
  // A priced purchase gives the item its ledger, so sales value what they take.
  ok("restaurant_stock_move",
     {{"id", stock.at("id")}, {"type", "purchase"}, {"quantity", 1}, {"price", 40}, {"note", ""}});
  const std::string biryani = menu_item("Biryani", 200, 5, std::string(stock.at("id").as_string()));
  // 3 × 200 + 50 = 650, and 5% of that is 32.5; the 682.5 is rounded to 683.
  const auto order = place(walk_in(lines({{biryani, 3}, {lassi, 1}}), "prepaid", 0, "Bank"));
  EXPECT_EQ(newest_audit().at("summary"), "Restaurant order 260314-HTL-0001-R (prepaid) — ₹683");

  EXPECT_EQ(order.at("reference"), "260314-HTL-0001-R");
  EXPECT_EQ(order.at("status"), "paid");
  EXPECT_EQ(order.at("total"), 683);
  EXPECT_EQ(order.at("amountPaid"), 683);
  EXPECT_EQ(order.at("balance"), 0);
  EXPECT_EQ(order.at("tableNo"), "T-4");
  EXPECT_EQ(order.at("waiterName"), "Administrator");
  EXPECT_EQ(order.at("payments").at(0).at("mode"), "Bank");
  // A walk-in has no stay, and the key is left out instead of being stored empty.
  EXPECT_FALSE(order.contains("bookingId"));
  // The reply is the record as stored, so a caller can use it without reading the order again.
  EXPECT_EQ(list(key::kRestaurantOrders).at(0), order);
  // The counter holds the last number handed out, which is the 0001 in the reference.
  EXPECT_EQ(store_->read(key::kRestaurantCounter), 1);

  // The walk-in became a customer, found again by phone next time.
  const auto customers = list(key::kCustomers);
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(customers.at(0).at("id"), order.at("customerId"));
  EXPECT_EQ(customers.at(0).at("id").as_string().subview(0, 7), "cust_r_");
  auto again = walk_in(lines({{lassi, 1}}));
  // The changed name shows that the phone alone decides the match, and that no second customer is
  // made for it.
  again["customerName"] = "Someone else";
  EXPECT_EQ(place(again).at("customerId"), order.at("customerId"));
  EXPECT_EQ(list(key::kCustomers).size(), 1u);

  // Stock taken and logged; the consumption pair follows the sale's lines.
  EXPECT_EQ(list(key::kRestaurantStock).at(0).at("currentStock"), 8);
  const auto postings = postings_of(order);
  // Revenue, tax and the two consumption lines. An order without a discount gets no discount line,
  // which is why the consumption pair starts at index 2.
  ASSERT_EQ(postings.size(), 4u);
  EXPECT_EQ(postings.at(2).at("metadata").at("type"), "restaurant_consume");
  // Three units at a cost of 40 each: consumption is valued at cost, not at the menu price of 200.
  EXPECT_EQ(postings.at(2).at("amount"), 120);
}

TEST_F(OrderFlowTest, RefusedPlacementsLeaveEverythingAsItWas) {
  const auto stock = stock_item("Rice", 10, 40);
  const std::string biryani = menu_item("Biryani", 200, 5, std::string(stock.at("id").as_string()));
  // Type "inside" needs a booking. The first use has none; the copy below names one that does not
  // exist, which gets past that check and fails at the lookup instead.
  auto inside = walk_in(lines({{biryani, 1}}));
  inside["type"] = "inside";
  auto gone_booking = inside;
  gone_booking["bookingId"] = "b_gone";
  auto nameless = walk_in(lines({{biryani, 1}}));
  nameless["customerName"] = "  ";
  struct Case {
    json::object args;
    const char* message;
  };
  // An unknown dish is dropped, so the first cart counts as empty. One lassi comes to 53 with tax:
  // a prepaid order may not be discounted down to zero, though a postpaid one may, as
  // PlacedOrdersPostBalancedLines shows. A discount of 60 goes beyond the bill and is refused for
  // a tab as well.
  const Case cases[] = {
      {walk_in(lines({{"menu_gone", 1}})), "Add at least one item to the cart"},
      {inside, "Pick a hotel guest / booking"},
      {nameless, "Enter customer name"},
      {walk_in(lines({{lassi, 1}}), "prepaid", 53), "Total cannot be zero"},
      {walk_in(lines({{lassi, 1}}), "postpaid", 60), "Discount cannot exceed the bill (₹53)"},
      {gone_booking, "Booking not found"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal("restaurant_order_place", c.args), c.message);
}

TEST_F(OrderFlowTest, TheGuestPickerNamesTheRoomsOfEachStayInHouse) {
  // Writes the records straight into the store. BK-2 points to room r9, which is not among the
  // rooms, and BK-3 has checked out, so two guests are expected from three bookings.
  store_->batch_update(
      {{key::kRooms,
        json::array{{{"id", "r1"}, {"number", "101"}}, {{"id", "r2"}, {"number", "102"}}}},
       {key::kCustomers,
        json::array{{{"id", "c1"}, {"name", "Kiran Rao"}, {"phone", "9000011111"}}}},
       {key::kBookings, json::array{{{"id", "BK-1"},
                                     {"customerId", "c1"},
                                     {"status", "checked-in"},
                                     {"roomIds", json::array{"r1", "r2"}}},
                                    {{"id", "BK-2"},
                                     {"customerId", "c1"},
                                     {"status", "checked-in"},
                                     {"roomIds", json::array{"r9"}}},
                                    {{"id", "BK-3"},
                                     {"customerId", "c1"},
                                     {"status", "checked-out"},
                                     {"roomIds", json::array{"r1"}}}}}});
  const auto guests = ok("restaurant_pos_data", {}).at("guests").as_array();
  ASSERT_EQ(guests.size(), 2u);
  // The booking id ends the label, which keeps two stays of the same guest apart.
  EXPECT_EQ(guests[0].at("label"), "Kiran Rao · Room 101, 102 · BK-1");
  EXPECT_EQ(guests[0].at("rooms"), "Room 101, 102");
  // The room part goes together with its separator, so no empty gap is left in the label.
  EXPECT_EQ(guests[1].at("label"), "Kiran Rao · BK-2") << "a vanished room is left out";
}

TEST_F(OrderFlowTest, TabLifecycle) {
  const auto order = place(walk_in(lines({{thali, 2}}), "postpaid"));
  const std::string id(order.at("id").as_string());
  EXPECT_EQ(order.at("balance"), 1050);

  // Two lassis add 100 and 5 of tax to the 1050, which gives 1155.
  const auto added =
      ok("restaurant_tab_add_items", {{"orderId", id}, {"lines", lines({{lassi, 2}})}}).as_object();
  EXPECT_EQ(added.at("items").as_array().size(), 2u);
  EXPECT_EQ(added.at("total"), 1155);
  EXPECT_EQ(added.at("balance"), 1155);
  // The count is of lines added, not of pieces: two lassis on one line are +1.
  EXPECT_EQ(newest_audit().at("summary"), "Tab 260314-HTL-0001-R: +1 item(s)");
  // The receivable has to grow with the added revenue and tax, or the tab's journal would no
  // longer net to zero.
  EXPECT_EQ(journal_net(postings_of(added)), 0);

  // Moving the clock gives the payment a time of its own, so the settledAt checked below cannot be
  // the time of placing.
  advance_ms(1000);
  auto paid =
      ok("restaurant_tab_pay", {{"orderId", id}, {"amount", 500}, {"mode", "Cash"}}).as_object();
  // 1155 - 500 = 655 is still owed, so a part payment leaves the tab open.
  EXPECT_EQ(paid.at("status"), "open");
  EXPECT_EQ(paid.at("balance"), 655);
  EXPECT_EQ(newest_audit().at("summary"),
            "Tab 260314-HTL-0001-R: payment ₹500.00 (balance ₹655.00)");

  // 654.995 leaves 0.005, under a paisa: settled, the remainder kept.
  advance_ms(1000);
  paid = ok("restaurant_tab_pay", {{"orderId", id}, {"amount", 654.995}, {"mode", "Bank"}})
             .as_object();
  EXPECT_EQ(paid.at("status"), "paid");
  EXPECT_EQ(paid.at("balance").to_number<double>(), 0.005);
  EXPECT_EQ(paid.at("settledAt"), json::value(Clock::iso_utc(now())));
  const auto postings = postings_of(paid);
  // The latest payment's line is first among the postings; its 654.995 is booked as 655.
  EXPECT_EQ(postings.at(0).at("amount"), 655);  // whole rupees on the books
  EXPECT_EQ(postings.at(0).at("metadata").at("type"), "restaurant_ar_payment");
  // 500 + 655 equals the full bill on the books, although the tab itself keeps a remainder of
  // 0.005.
  EXPECT_EQ(received_in(postings, "Cash") + received_in(postings, "Bank"), 1155);
  EXPECT_EQ(ok("restaurant_tabs_open", {{"bookingId", ""}}), json::array{});

  // A settled tab takes neither money nor items, even though a tiny balance remains on it.
  EXPECT_EQ(refusal("restaurant_tab_pay", {{"orderId", id}, {"amount", 1}, {"mode", "Cash"}}),
            "Tab 260314-HTL-0001-R is already paid");
  EXPECT_EQ(refusal("restaurant_tab_add_items", {{"orderId", id}, {"lines", lines({{lassi, 1}})}}),
            "Tab 260314-HTL-0001-R is already paid");
  // The tab is already paid, yet the amount is what gets reported, so the amount is checked before
  // the status.
  EXPECT_EQ(refusal("restaurant_tab_pay", {{"orderId", id}, {"amount", 0}, {"mode", "Cash"}}),
            "Enter a valid amount");
}

TEST_F(OrderFlowTest, OverpaymentSettlesWithNoBalance) {
  // One lassi with tax is 53. Paying 100 records the full 100 as paid, and the balance stops at 0
  // instead of going to -47.
  const auto order = place(walk_in(lines({{lassi, 1}}), "postpaid"));
  const auto paid =
      ok("restaurant_tab_pay", {{"orderId", order.at("id")}, {"amount", 100}, {"mode", "Cash"}})
          .as_object();
  EXPECT_EQ(paid.at("status"), "paid");
  EXPECT_EQ(paid.at("amountPaid"), 100);
  EXPECT_EQ(paid.at("balance"), 0);
}

TEST_F(OrderFlowTest, VoidAndRefundPutBackWhatWasTakenOnce) {
  const auto rice = stock_item("Rice", 2, 40);
  const auto oil = stock_item("Oil", 5, 10);
  const std::string rice_id(rice.at("id").as_string());
  const std::string biryani = menu_item("Biryani", 200, 5, rice_id);
  // Counted before either sale, so that after the void and the refund the books must be back at
  // exactly this number.
  const double txns_before = static_cast<double>(list(key::kTransactions).size());

  // Needs 3 kg of the 2 held: takes 2; then the recipe changes.
  const auto tab = place(walk_in(lines({{biryani, 3}}), "postpaid"));
  // The line with quantity 0 is dropped and does not block the order, which comes to the ₹53 of
  // one lassi.
  const auto sold = place(walk_in(lines({{biryani, 0}, {lassi, 1}}), "prepaid"));
  // Paid before the void, so the void has a payment line to remove besides the lines of the sale.
  ok("restaurant_tab_pay", {{"orderId", tab.at("id")}, {"amount", 100}, {"mode", "Cash"}});
  // Biryani now uses oil instead of rice. A void that worked from the current recipe would return
  // the wrong item.
  ok("menu_item_save",
     {{"id", biryani},
      {"name", "Biryani"},
      {"price", 200},
      {"linkMode", "recipe"},
      {"recipe", json::array{json::object{{"inventoryItemId", oil.at("id")}, {"qty", 1}}}}});
  EXPECT_EQ(list(key::kRestaurantStock).at(0).at("currentStock"), 0);

  const auto voided = ok("restaurant_order_void", {{"orderId", tab.at("id")}}).as_object();
  EXPECT_EQ(voided.at("status"), "voided");
  EXPECT_EQ(voided.at("voidReason"), "Manual void");
  // Rice gets back the 2 that were taken, not the 3 that were ordered, and oil stays at 5 because
  // none was used.
  EXPECT_EQ(list(key::kRestaurantStock).at(0).at("currentStock"), 2);
  EXPECT_EQ(list(key::kRestaurantStock).at(1).at("currentStock"), 5);
  EXPECT_EQ(postings_of(voided), json::array{});  // the payment's line too
  EXPECT_EQ(refusal("restaurant_order_void", {{"orderId", tab.at("id")}}),
            "Tab 260314-HTL-0001-R is already voided");
  // The tab had received a payment, but once voided it is no longer paid and cannot be refunded
  // too.
  EXPECT_EQ(refusal("restaurant_order_refund", {{"orderId", tab.at("id")}}),
            "Only paid orders can be refunded");

  const auto refunded = ok("restaurant_order_refund", {{"orderId", sold.at("id")}}).as_object();
  EXPECT_EQ(refunded.at("voidReason"), "Refunded");
  EXPECT_EQ(newest_audit().at("summary"), "Refunded restaurant order 260314-HTL-0002-R (₹53)");
  EXPECT_EQ(newest_audit().at("amount"), 53);
  // No "-refund" line: removing the receipt already takes the money back.
  EXPECT_EQ(static_cast<double>(list(key::kTransactions).size()), txns_before);
  EXPECT_EQ(refusal("restaurant_order_refund", {{"orderId", sold.at("id")}}),
            "Only paid orders can be refunded");
  // The refused second void and refund must not have returned any stock again.
  EXPECT_EQ(list(key::kRestaurantStock).at(0).at("currentStock"), 2);
}

TEST_F(OrderFlowTest, ReferencesCountPastFourDigits) {
  // Sets the counter directly, so the next order gets 10000. Four digits are the least width of
  // the number, not a limit, and it is neither cut nor started again.
  store_->write([](const json::object&) {
    return store::DataStore::Change{{{key::kRestaurantCounter, 9999}}, nullptr};
  });
  EXPECT_EQ(place(walk_in(lines({{lassi, 1}}))).at("reference"), "260314-HTL-10000-R");
  // With a company name set, its initials H, S and V take the place of HTL. The count goes on to
  // 10001, so a new prefix does not restart it.
  store_->batch_update({{key::kCompanyDetails, json::object{{"name", "Hotel Sea View"}}}});
  EXPECT_EQ(place(walk_in(lines({{lassi, 1}}))).at("reference"), "260314-HSV-10001-R");
}

}  // namespace
}  // namespace roomvale::restaurant::testing
