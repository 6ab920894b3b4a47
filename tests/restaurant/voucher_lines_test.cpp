// The exact records the point of sale and the kitchen's stock post: every
// key, its place and its value. Reports, the day book's reversals and older
// copies of a hotel's file read these records by key, so a line's shape is
// part of the stored data, not a detail of the code that makes it.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/restaurant/order_postings.hpp"
#include "core/restaurant/stock_postings.hpp"

namespace roomvale::restaurant::testing {
namespace {

namespace json = boost::json;

constexpr std::int64_t kNow = 1765713600000;  // 2025-12-14T12:00:00.000Z

// Compact text in the stored key order; integers and doubles print apart.
std::string shape(const json::value& record) { return json::serialize(record); }
// Parsing and printing again drops the line breaks and indents of the literals but keeps the order
// of the keys. An amount stored as a double prints differently from an integer, so 113 does not
// match 113.0.
std::string expected_shape(std::string_view expected) {
  return json::serialize(json::parse(expected));
}

// The orders here have only the fields that the posting functions read, not everything a stored
// order holds.
json::object order(std::string_view text) { return json::parse(text).as_object(); }

TEST(VoucherLinesTest, AnOrdersLinesKeepTheirStoredShape) {
  // Each amount is rounded by itself: 100.4 gives 100, 5.5 gives 6 and 10.5 gives 11. They still
  // agree with the total: 100 + 6 - 11 = 95, and 95.4 rounds to 95 too.
  const json::object prepaid = order(
      R"x({"id":"ord_1","reference":"R-1","paymentType":"prepaid","items":[{},{}],
          "subtotal":100.4,"tax":5.5,"discount":10.5,"total":95.4})x");
  // Tax and discount are 0 and make no lines, so only the revenue and the receivable are left.
  const json::object postpaid = order(
      R"x({"id":"ord_2","reference":"R-2","paymentType":"postpaid","items":[{}],
          "subtotal":200,"tax":0,"discount":0,"total":200})x");
  // A prepaid order has no receivable. Its lines carry the payment mode passed in, the tax and
  // discount lines included, although their voucher type is Journal.
  const json::array sold = sale_lines(prepaid, "Cash", kNow);
  // The mode passed here does not show up: no money has moved, so the lines say Journal and a 200
  // debit on the receivable balances the 200 revenue. Only lines that are made use up a number,
  // which is why the receivable has 1002 with the tax left out.
  const json::array opened = sale_lines(postpaid, "Cash", kNow);
  // The three values are the added subtotal, the added tax and the number of items added. Add-on
  // ids count from the time itself, while sale lines start 1001 above it, and the suffixes rev2,
  // tax2 and ar2 differ as well.
  const json::array added = add_on_lines(postpaid, {50.5, 2.5, 1}, kNow);

  // Each record is held as a plain value, so lines from different functions can go through one
  // comparison.
  struct Case {
    const char* what;
    json::value record;
    const char* expected;
  };
  // The rows are not uniform, and the differences are part of the stored shape: the add-on tax and
  // receivable have no orderRef, and only the add-on revenue and receivable are marked addOn. A
  // tab payment credits l8, the ledger the receivable debited. When a booking is given,
  // settledViaBooking takes the place of paymentId, even though a payment id was passed.
  const Case cases[] = {
      {"prepaid revenue", sold.at(0),
       R"x({"id":"1765713601001-rev","date":"2025-12-14T12:00:00.000Z","voucherType":"Receipt",
           "type":"Income","ledgerId":"l4","category":"F&B Sales","amount":100,
           "description":"Order R-1 — 2 items","paymentMode":"Cash","isDebit":false,
           "receiptNo":"R-1","metadata":{"type":"restaurant_revenue","orderId":"ord_1",
           "orderRef":"R-1","paymentType":"prepaid"}})x"},
      {"prepaid tax", sold.at(1),
       R"x({"id":"1765713601002-tax","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
           "type":"Liability","ledgerId":"l9","category":"F&B Tax","amount":6,
           "description":"Tax on R-1","paymentMode":"Cash","isDebit":false,"receiptNo":"R-1",
           "metadata":{"type":"restaurant_tax","orderId":"ord_1","orderRef":"R-1"}})x"},
      {"prepaid discount", sold.at(2),
       R"x({"id":"1765713601003-disc","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
           "type":"Expense","ledgerId":"l6","category":"Discount Allowed","amount":11,
           "description":"Discount on R-1","paymentMode":"Cash","isDebit":true,"receiptNo":"R-1",
           "metadata":{"type":"restaurant_discount","orderId":"ord_1","orderRef":"R-1"}})x"},
      {"postpaid revenue", opened.at(0),
       R"x({"id":"1765713601001-rev","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
           "type":"Income","ledgerId":"l4","category":"F&B Sales","amount":200,
           "description":"Order R-2 — 1 item","paymentMode":"Journal","isDebit":false,
           "receiptNo":"R-2","metadata":{"type":"restaurant_revenue","orderId":"ord_2",
           "orderRef":"R-2","paymentType":"postpaid"}})x"},
      {"postpaid receivable", opened.at(1),
       R"x({"id":"1765713601002-ar","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
           "type":"Asset","ledgerId":"l8","category":"Restaurant Tab — A/R","amount":200,
           "description":"Tab opened for R-2","paymentMode":"Journal","isDebit":true,
           "receiptNo":"R-2","metadata":{"type":"restaurant_ar_open","orderId":"ord_2",
           "orderRef":"R-2"}})x"},
      {"add-on revenue", added.at(0),
       R"x({"id":"1765713600000-rev2","date":"2025-12-14T12:00:00.000Z","voucherType":"Sales",
           "type":"Income","ledgerId":"l4","category":"F&B Sales","amount":51,
           "description":"Tab R-2 +1 item(s)","paymentMode":"Journal","isDebit":false,
           "receiptNo":"R-2","metadata":{"type":"restaurant_revenue","orderId":"ord_2",
           "orderRef":"R-2","addOn":true}})x"},
      {"add-on tax", added.at(1),
       R"x({"id":"1765713600001-tax2","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
           "type":"Liability","ledgerId":"l9","category":"F&B Tax","amount":3,
           "description":"Tax on R-2 (add-on)","paymentMode":"Journal","isDebit":false,
           "receiptNo":"R-2","metadata":{"type":"restaurant_tax","orderId":"ord_2"}})x"},
      {"add-on receivable", added.at(2),
       R"x({"id":"1765713600002-ar2","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
           "type":"Asset","ledgerId":"l8","category":"Restaurant Tab — A/R","amount":53,
           "description":"Tab R-2 +1 item(s)","paymentMode":"Journal","isDebit":true,
           "receiptNo":"R-2","metadata":{"type":"restaurant_ar_open","orderId":"ord_2",
           "addOn":true}})x"},
      {"tab payment", tab_payment_line(postpaid, 120.5, "Cash", "pay_9", "9-arpay", kNow),
       R"x({"id":"9-arpay","date":"2025-12-14T12:00:00.000Z","voucherType":"Receipt",
           "type":"Asset","ledgerId":"l8","category":"Restaurant Tab — A/R","amount":121,
           "description":"Payment on R-2","paymentMode":"Cash","isDebit":false,
           "receiptNo":"R-2","metadata":{"type":"restaurant_ar_payment","orderId":"ord_2",
           "paymentId":"pay_9"}})x"},
      {"tab settled at check-out",
       tab_payment_line(postpaid, 80, "Bank", "pay_9", "BK-1-tab", kNow, "BK-1"),
       R"x({"id":"BK-1-tab","date":"2025-12-14T12:00:00.000Z","voucherType":"Receipt",
           "type":"Asset","ledgerId":"l8","category":"Restaurant Tab — A/R","amount":80,
           "description":"Payment on R-2","paymentMode":"Bank","isDebit":false,
           "receiptNo":"R-2","metadata":{"type":"restaurant_ar_payment","orderId":"ord_2",
           "settledViaBooking":"BK-1"}})x"},
  };
  // Compares text rather than values, because object equality in Boost.JSON ignores the order of
  // keys.
  for (const auto& c : cases) EXPECT_EQ(shape(c.record), expected_shape(c.expected)) << c.what;
  // The table only looks at the lines it names, so the counts catch one that is added without an
  // expected shape.
  EXPECT_EQ(sold.size(), 3u);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(added.size(), 3u);
}

// An amount that rounds to 0 would be a voucher line that moves nothing. The check is on the
// rounded amount, so an order with small but nonzero sums can post nothing at all.
TEST(VoucherLinesTest, LinesBelowHalfARupeeAreNotMade) {
  const json::object small = order(
      R"x({"id":"ord_3","reference":"R-3","paymentType":"postpaid","items":[{}],
          "subtotal":0.4,"tax":0.3,"discount":0.2,"total":0.49})x");
  // All four amounts are under 0.5. Since the order is postpaid, its total of 0.49 also tests the
  // receivable.
  EXPECT_TRUE(sale_lines(small, "Cash", kNow).empty());
  // The receivable covers subtotal and tax together, and 0.2 + 0.2 = 0.4 still rounds to 0.
  EXPECT_TRUE(add_on_lines(small, {0.2, 0.2, 1}, kNow).empty());
}

TEST(VoucherLinesTest, KitchenStockLinesKeepTheirStoredShape) {
  // 2.5 × 45.3 = 113.25, which is posted as 113, while the metadata keeps the rate of 45.3. The
  // function works out the amount itself from quantity and price.
  const json::object bought = purchase_line({.ms = "1765713600000",
                                             .date = "2025-12-14T12:00:00.000Z",
                                             .item_id = "rstk_1",
                                             .item_name = "Rice",
                                             .unit = "kg",
                                             .ledger_id = "1765713600000_rstk_lg",
                                             .quantity = 2.5,
                                             .price = 45.3});
  // Unlike a purchase, the pair gets its amount ready-made and already whole, and puts the same 68
  // on both sides. The text in n becomes the stem of both ids, 77-cr and 77-dr.
  const json::array pair = consumption_pair({.n = "77",
                                             .date = "2025-12-14T12:00:00.000Z",
                                             .label = "Order R-2",
                                             .item_id = "rstk_1",
                                             .item_name = "Rice",
                                             .unit = "kg",
                                             .ledger_id = "1765713600000_rstk_lg",
                                             .quantity = 1.5,
                                             .amount = 68,
                                             .order_id = "ord_2",
                                             .order_ref = "R-2"});
  // Stops the test here if a line is missing, since the checks below index into the pair.
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(shape(bought),
            expected_shape(R"x({"id":"1765713600000-rstkbuy","date":"2025-12-14T12:00:00.000Z",
                      "voucherType":"Payment","type":"Asset","ledgerId":"1765713600000_rstk_lg",
                      "category":"Rice","amount":113,
                      "description":"Restaurant: purchased 2.5 kg of Rice","paymentMode":"Cash",
                      "isDebit":true,"metadata":{"type":"restaurant_stock_purchase",
                      "itemId":"rstk_1","item":"Rice","quantity":2.5,"rate":45.3}})x"));
  // The credit takes the goods out of the item's own ledger. Its description names the quantity,
  // which the debit's does not.
  EXPECT_EQ(shape(pair[0]), expected_shape(R"x({"id":"77-cr","date":"2025-12-14T12:00:00.000Z",
                      "voucherType":"Journal",
                      "type":"Asset","ledgerId":"1765713600000_rstk_lg","category":"Rice",
                      "amount":68,"description":"Restaurant: Order R-2 (consumed 1.5 kg)",
                      "paymentMode":"Journal","isDebit":false,
                      "metadata":{"type":"restaurant_consume","itemId":"rstk_1","item":"Rice",
                      "quantity":1.5,"orderId":"ord_2","orderRef":"R-2"}})x"));
  // The debit books the same value as an expense. Both lines are Journal, which implies no cash
  // side, so each needs the other to balance.
  EXPECT_EQ(shape(pair[1]), expected_shape(R"x({"id":"77-dr","date":"2025-12-14T12:00:00.000Z",
                      "voucherType":"Journal",
                      "type":"Expense","ledgerId":"l7","category":"Stock Consumption",
                      "amount":68,"description":"Restaurant: Order R-2","paymentMode":"Journal",
                      "isDebit":true,"metadata":{"type":"restaurant_consume","itemId":"rstk_1",
                      "item":"Rice","quantity":1.5,"orderId":"ord_2","orderRef":"R-2"}})x"));
  // A note replaces the made-up description.
  auto noted = purchase_line({.ms = "1",
                              .date = "d",
                              .item_name = "Rice",
                              .quantity = 1,
                              .price = 1,
                              .note = "From the market"});
  EXPECT_EQ(noted.at("description"), "From the market");
}

}  // namespace
}  // namespace roomvale::restaurant::testing
