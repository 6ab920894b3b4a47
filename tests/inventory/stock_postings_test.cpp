// The exact records stock movements post: every key, its place and its
// value. The day book, the reports and the stock correction find these lines
// by key, so their shape is part of the stored data.
#include "core/inventory/stock_postings.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace roomvale::inventory::testing {
namespace {

namespace json = boost::json;

// Both sides are compared as text because Boost.JSON object equality ignores the order of keys,
// while serialised text shows it. The text also tells the integer 100 from a double, so the number
// type of an amount is checked too.
std::string shape(const json::value& record) { return json::serialize(record); }
// Parsing and serialising again drops the layout of the raw strings but keeps their key order, so
// expected records can be wrapped over lines.
std::string expected_shape(std::string_view expected) {
  return json::serialize(json::parse(expected));
}

TEST(StockPostingsTest, StockLinesKeepTheirStoredShape) {
  const json::object soap = json::parse(R"({"id":"inv_1","name":"Soap","unit":"pcs",
                                            "ledgerId":"inv_1_lg"})")
                                .as_object();
  const json::object meta = stock_metadata("inventory_consume", soap, 2.5);
  // The amount goes in as 99.5 and is expected back as 100, while 40.4 below becomes 40: amounts
  // are stored as whole numbers. The quantity in the metadata keeps its fraction, 2.5.
  const json::object bought =
      make_posting({"p1", "2025-12-14T12:00:00.000Z", "Payment", "Asset", "inv_1_lg", "Soap", 99.5,
                    "Purchased 2.5 pcs", "Cash", true, meta});
  const json::array pair = consumption_lines(
      soap, {"c1", "d1", "2025-12-14T12:00:00.000Z", 40.4, "Consumed 2.5 pcs", meta});
  // Stops the test here on a wrong count, since the checks below index both lines.
  ASSERT_EQ(pair.size(), 2u);

  EXPECT_EQ(shape(meta), expected_shape(R"({"type":"inventory_consume","itemId":"inv_1",
                                            "item":"Soap","quantity":2.5,"unit":"pcs"})"));
  EXPECT_EQ(shape(bought),
            expected_shape(R"({"id":"p1","date":"2025-12-14T12:00:00.000Z","voucherType":"Payment",
                      "voucherNo":"","type":"Asset","ledgerId":"inv_1_lg","category":"Soap",
                      "amount":100,"description":"Purchased 2.5 pcs","paymentMode":"Cash",
                      "isDebit":true,"metadata":{"type":"inventory_consume","itemId":"inv_1",
                      "item":"Soap","quantity":2.5,"unit":"pcs"}})"));
  // The asset line is the credit side. Its ledger and category come from the item's ledgerId and
  // name, and it takes the first id, c1.
  EXPECT_EQ(shape(pair[0]),
            expected_shape(R"({"id":"c1","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
                      "voucherNo":"","type":"Asset","ledgerId":"inv_1_lg","category":"Soap",
                      "amount":40,"description":"Consumed 2.5 pcs","paymentMode":"Journal",
                      "isDebit":false,"metadata":{"type":"inventory_consume","itemId":"inv_1",
                      "item":"Soap","quantity":2.5,"unit":"pcs"}})"));
  // The debit side takes the second id and a fixed expense ledger and category instead of the
  // item's. Its amount must equal the asset line's, 40 here, or the journal would not balance.
  EXPECT_EQ(shape(pair[1]),
            expected_shape(R"({"id":"d1","date":"2025-12-14T12:00:00.000Z","voucherType":"Journal",
                      "voucherNo":"","type":"Expense","ledgerId":"l7",
                      "category":"Stock Consumption","amount":40,
                      "description":"Consumed 2.5 pcs","paymentMode":"Journal","isDebit":true,
                      "metadata":{"type":"inventory_consume","itemId":"inv_1","item":"Soap",
                      "quantity":2.5,"unit":"pcs"}})"));
}

}  // namespace
}  // namespace roomvale::inventory::testing
