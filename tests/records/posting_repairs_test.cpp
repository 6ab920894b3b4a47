// The repairs that a load applies to postings and bookings, seen through
// normalise: their effect, their order, their diagnostic lines.
#include "document_test_support.hpp"

namespace roomvale::store::testing {
namespace {

using boost::json::array;
using boost::json::object;

// A settled document with the given postings (and bookings, when given).
object with_postings(const char* transactions, const char* bookings = "[]") {
  // Starting from the settled document leaves the other steps with nothing to do, so `changed` and
  // the log lines come from the postings and bookings given here.
  object doc = settled_document();
  doc["transactions"] = boost::json::parse(transactions);
  doc["bookings"] = boost::json::parse(bookings);
  return doc;
}

// Returns a reference into the result, which must therefore outlive it. The index counts postings
// after removal, not as they were stored.
const object& posting(const NormaliseResult& result, std::size_t index) {
  return result.document.at("transactions").at(index).as_object();
}

// Joins the numbers as JSON text, so the quotes are part of the expected strings. at() throws when
// a posting has no voucherNo, so a posting that was left unnumbered fails the test.
std::string voucher_numbers(const NormaliseResult& result) {
  std::string numbers;
  for (const auto& entry : result.document.at("transactions").as_array()) {
    if (!numbers.empty()) numbers += ',';
    numbers += text_of(entry.at("voucherNo"));
  }
  return numbers;
}

// Once a booking has a checkout_balance, its advance_settlement, checkout_revenue and "Bill
// Settlement" postings are superseded. The caption is matched without regard to case. The
// booking's advance_received stays. B2 has no balance, and one posting names no booking, so both
// are kept. The balance of B3 carries the caption itself and must not be taken for a duplicate.
TEST(LegacyDuplicates, SupersededPostingsOfSettledBookingsAreRemoved) {
  const auto [result, log] = normalise_logged(with_postings(R"([
    {"id":"cb","voucherNo":"RV-0001","metadata":{"type":"checkout_balance","bookingId":"B1"}},
    {"id":"adv-settle","voucherNo":"RV-0002","metadata":{"type":"advance_settlement","bookingId":"B1"}},
    {"id":"bill","voucherNo":"RV-0003","category":"BILL Settlement","metadata":{"bookingId":"B1"}},
    {"id":"revenue","voucherNo":"RV-0004","metadata":{"type":"checkout_revenue","bookingId":"B1"}},
    {"id":"advance","voucherNo":"RV-0005","metadata":{"type":"advance_received","bookingId":"B1"}},
    {"id":"other-booking","voucherNo":"RV-0006","metadata":{"type":"advance_settlement","bookingId":"B2"}},
    {"id":"no-booking","voucherNo":"RV-0007","metadata":{"type":"checkout_revenue"}},
    {"id":"cb-captioned","voucherNo":"RV-0008","category":"Bill Settlement",
     "metadata":{"type":"checkout_balance","bookingId":"B3"}}
  ])"));
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(ids_of(result.document.at("transactions")),
            "cb,advance,other-booking,no-booking,cb-captioned");
  // The postings already have voucher numbers and no amounts, so neither the backfill nor the
  // rounding adds a line to the log.
  EXPECT_EQ(log, "[db-init] Auto-removed 3 legacy duplicate ledger entries\n");
}

// Removal has to come before numbering. The duplicate has the earliest date, so numbering first
// would give it RV-0001 and leave a gap: adv would get RV-0002 and cb RV-0003.
TEST(LegacyDuplicates, RemovedPostingsTakeNoVoucherNumber) {
  const auto result = normalise_with_factory_password(with_postings(R"([
    {"id":"cb","date":"2026-03-03T00:00:00.000Z","voucherType":"Receipt",
     "metadata":{"type":"checkout_balance","bookingId":"B1"}},
    {"id":"dup","date":"2026-03-01T00:00:00.000Z","voucherType":"Receipt",
     "metadata":{"type":"checkout_revenue","bookingId":"B1"}},
    {"id":"adv","date":"2026-03-02T00:00:00.000Z","voucherType":"Receipt",
     "metadata":{"type":"advance_received","bookingId":"B1"}}
  ])"));
  EXPECT_EQ(voucher_numbers(result), R"("RV-0002","RV-0001")");
}

// The balance takes on the discount, 900 + 100 = 1000, and the discount keeps its amount but takes
// over the balance's payment mode. Both are marked discountMigrated, which keeps later loads from
// adding the amount again.
TEST(LegacyDiscounts, DiscountIsFoldedIntoTheCheckoutBalance) {
  const auto [result, log] = normalise_logged(with_postings(R"([
    {"id":"cb","voucherNo":"RV-0001","amount":900,"paymentMode":"Cash",
     "metadata":{"type":"checkout_balance","bookingId":"B1"}},
    {"id":"disc","voucherNo":"JV-0001","amount":100,"paymentMode":"Journal",
     "metadata":{"type":"discount","bookingId":"B1"}},
    {"id":"lonely-disc","voucherNo":"JV-0002","amount":40,"paymentMode":"Journal",
     "metadata":{"type":"discount","bookingId":"B2"}},
    {"id":"cash-disc","voucherNo":"JV-0003","amount":30,"paymentMode":"Cash",
     "metadata":{"type":"discount","bookingId":"B3"}},
    {"id":"cb3","voucherNo":"RV-0002","amount":500,"paymentMode":"Online",
     "metadata":{"type":"checkout_balance","bookingId":"B3"}}
  ])"));
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(text_of(posting(result, 0)),
            R"({"id":"cb","voucherNo":"RV-0001","amount":1000,"paymentMode":"Cash",)"
            R"("metadata":{"type":"checkout_balance","bookingId":"B1","discountMigrated":true}})");
  EXPECT_EQ(text_of(posting(result, 1)),
            R"({"id":"disc","voucherNo":"JV-0001","amount":100,"paymentMode":"Cash",)"
            R"("metadata":{"type":"discount","bookingId":"B1","discountMigrated":true}})");
  // A discount without a balance, or one not posted as "Journal", is left alone.
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_FALSE(posting(result, i).at("metadata").as_object().contains("discountMigrated")) << i;
  }
  // The count is of discounts, not of postings touched: one pair was changed, which altered two
  // postings.
  EXPECT_EQ(log, "[db-init] Migrated 1 legacy discount entries to balanced cash-mode posting\n");
  EXPECT_FALSE(normalise_with_factory_password(result.document).changed);
}

// When a booking has several balances, the last one in the list receives the discount: 500 + 50 =
// 550, while the older one keeps its 300.
TEST(LegacyDiscounts, LastPairIsTakenAndNeverMigratedTwice) {
  // Two balances of one booking, the later one posted as "Journal": after the
  // first repair the discount is still "Journal", so only its mark keeps the
  // older balance from absorbing it again at the next load.
  const auto first = normalise_with_factory_password(with_postings(R"([
    {"id":"cb-old","voucherNo":"RV-0001","amount":300,"paymentMode":"Cash",
     "metadata":{"type":"checkout_balance","bookingId":"B1"}},
    {"id":"cb-new","voucherNo":"JV-0001","amount":500,"paymentMode":"Journal",
     "metadata":{"type":"checkout_balance","bookingId":"B1"}},
    {"id":"disc","voucherNo":"JV-0002","amount":50,"paymentMode":"Journal",
     "metadata":{"type":"discount","bookingId":"B1"}}
  ])"));
  EXPECT_EQ(text_of(posting(first, 0).at("amount")), "300");
  EXPECT_EQ(text_of(posting(first, 1).at("amount")), "550");

  const auto second = normalise_with_factory_password(first.document);
  EXPECT_FALSE(second.changed);
  // A second fold into the older balance would show here as 350.
  EXPECT_EQ(text_of(posting(second, 0).at("amount")), "300");
}

// Only JSON numbers are rounded in postings; the text "999.5" stays as it is, unlike the money
// fields of bookings. Halves go towards the larger number, so -2.5 becomes -2 and not -3.
TEST(WholeRupees, FractionalAmountsAreRoundedHalfUp) {
  const struct {
    const char* stored;
    const char* expected;
  } cases[] = {
      {"999.5", "1000"}, {"999.49", "999"}, {"-2.5", "-2"},
      {"0.5", "1"},      {"1000", "1000"},  {R"("999.5")", R"("999.5")"},
      {"null", "null"},
  };
  // The array is put together as text so that each stored token, quoted or not, reaches the parser
  // exactly as written in the table.
  std::string transactions = "[";
  for (const auto& c : cases) {
    if (transactions.size() > 1) transactions += ',';
    // Every posting gets a voucher number so that the backfill has no work and the log holds the
    // rounding line alone.
    transactions += std::string(R"({"voucherNo":"PV-0001","amount":)") + c.stored + "}";
  }
  transactions += "]";

  const auto [result, log] = normalise_logged(with_postings(transactions.c_str()));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(text_of(posting(result, i).at("amount")), cases[i].expected) << cases[i].stored;
  }
  // Four amounts change: 999.5, 999.49, -2.5 and 0.5. The whole 1000, the quoted text and the null
  // are not counted.
  EXPECT_EQ(log, "[db-init] Rounded 4 transaction amounts to whole rupees\n");
}

TEST(WholeRupees, DiscountIsFoldedInBeforeRounding) {
  // 900.4 + 100.3 = 1000.7 → 1001; rounding first would give 900 + 100.
  const auto result = normalise_with_factory_password(with_postings(R"([
    {"voucherNo":"RV-0001","amount":900.4,"paymentMode":"Cash",
     "metadata":{"type":"checkout_balance","bookingId":"B1"}},
    {"voucherNo":"JV-0001","amount":100.3,"paymentMode":"Journal",
     "metadata":{"type":"discount","bookingId":"B1"}}
  ])"));
  EXPECT_EQ(text_of(posting(result, 0).at("amount")), "1001");
  // The discount's own amount is rounded after its full 100.3 went into the balance, so 100.3
  // becomes 100 here although the balance rose to 1001.
  EXPECT_EQ(text_of(posting(result, 1).at("amount")), "100");
}

// Money in bookings may be stored as text. Text that reads as a fractional number becomes a
// rounded number, so " 20.5 " gives 21. Text that is already whole stays text, including "1e1",
// which reads as 10. Empty or unreadable text is kept.
TEST(BookingRounding, MoneyFieldsGoToWholeRupeesWhenPostingsExist) {
  const struct {
    const char* stored;
    const char* expected;
  } cases[] = {
      {R"("150.5")", "151"}, {R"("150")", R"("150")"}, {"150.5", "151"},
      {"-2.5", "-2"},        {R"(" 20.5 ")", "21"},    {"99.49", "99"},
      {R"("")", R"("")"},    {R"("abc")", R"("abc")"}, {R"("1e1")", R"("1e1")"},
      {"1000", "1000"},      {"null", "null"},
  };
  std::string bookings = "[";
  for (const auto& c : cases) {
    if (bookings.size() > 1) bookings += ',';
    bookings += std::string(R"({"discount":)") + c.stored + "}";
  }
  bookings += "]";
  // Booking fields are rounded only when the document has postings, so one is supplied. It has a
  // number and a whole amount, so it causes no repair itself.
  const char* one_posting = R"([{"voucherNo":"PV-0001","amount":10}])";

  const auto [result, log] = normalise_logged(with_postings(one_posting, bookings.c_str()));
  const auto& rounded = result.document.at("bookings").as_array();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(text_of(rounded[i].at("discount")), cases[i].expected) << cases[i].stored;
  }
  // Five rows change: "150.5", 150.5, -2.5, " 20.5 " and 99.49. Each row is its own booking, so
  // here the count of bookings equals the count of fields.
  EXPECT_EQ(log, "[db-init] Rounded currency fields on 5 bookings to whole rupees\n");

  // Without postings the same bookings are left exactly as stored.
  const auto untouched = normalise_logged(with_postings("[]", bookings.c_str()));
  EXPECT_FALSE(untouched.result.changed);
  EXPECT_EQ(text_of(untouched.result.document.at("bookings")),
            text_of(boost::json::parse(bookings)));
  EXPECT_EQ(untouched.log, "");
}

// All three money fields of B1 change, to 1201, 100 and 0, but the log counts one booking. B2 has
// only whole values, one of them as text, and does not count.
TEST(BookingRounding, ABookingCountsOnceWhateverItsFields) {
  const auto [result, log] = normalise_logged(with_postings(
      R"([{"voucherNo":"PV-0001","amount":10}])",
      R"([{"id":"B1","totalBill":1200.5,"discount":"99.5","advancePayment":0.2,"note":"kept"},
          {"id":"B2","totalBill":1200,"discount":"99"}])"));
  EXPECT_EQ(text_of(result.document.at("bookings").at(0)),
            R"({"id":"B1","totalBill":1201,"discount":100,"advancePayment":0,"note":"kept"})");
  EXPECT_EQ(log, "[db-init] Rounded currency fields on 1 bookings to whole rupees\n");
}

// Numbering continues after the highest stored number of the type, here 4, even though that
// posting has the earliest date. The others are then numbered by date: 1 March gets 5, 2 March 6
// and 3 March 7. The postings themselves keep their places in the list.
TEST(VoucherBackfill, UnnumberedPostingsAreNumberedInDateOrderPerType) {
  const auto [result, log] = normalise_logged(with_postings(R"([
    {"id":"r-mar3","date":"2026-03-03T09:00:00.000Z","voucherType":"Receipt","amount":1},
    {"id":"r-mar1","date":"2026-03-01T09:00:00.000Z","voucherType":"Receipt","amount":1},
    {"id":"stored","date":"2026-01-01T09:00:00.000Z","voucherType":"Receipt","voucherNo":"RV-0004","amount":1},
    {"id":"r-mar2","date":"2026-03-02T09:00:00.000Z","voucherType":"Receipt","amount":1}
  ])"));
  EXPECT_EQ(ids_of(result.document.at("transactions")), "r-mar3,r-mar1,stored,r-mar2");
  EXPECT_EQ(voucher_numbers(result), R"("RV-0007","RV-0005","RV-0004","RV-0006")");
  EXPECT_EQ(log, "[db-init] Backfilled 3 voucher numbers\n");
}

// Payments continue after 7, not after the count of two. The untyped posting is numbered as a
// Payment and, being dated a day later, gets 9. Empty and null numbers count as missing. Refund is
// not a known type and gets the bare V prefix. RV-0002X stays as stored but yields no number to
// continue from, so the other receipt gets RV-0001.
TEST(VoucherBackfill, TypesCountSeparatelyAndMissingTypeCountsAsPayment) {
  const auto result = normalise_with_factory_password(with_postings(R"([
    {"voucherType":"Payment","voucherNo":"PV-0001","date":"2026-01-01T00:00:00.000Z"},
    {"voucherType":"Payment","voucherNo":"PV-0007","date":"2026-01-02T00:00:00.000Z"},
    {"voucherType":"Payment","date":"2026-03-01T00:00:00.000Z"},
    {"date":"2026-03-02T00:00:00.000Z"},
    {"voucherType":"Contra","voucherNo":"","date":"2026-03-01T00:00:00.000Z"},
    {"voucherType":"Refund","voucherNo":null,"date":"2026-03-01T00:00:00.000Z"},
    {"voucherType":"Receipt","voucherNo":"RV-0002X","date":"2026-03-01T00:00:00.000Z"},
    {"voucherType":"Receipt","date":"2026-03-01T00:00:00.000Z"}
  ])"));
  EXPECT_EQ(voucher_numbers(result),
            R"("PV-0001","PV-0007","PV-0008","PV-0009","CV-0001","V-0001","RV-0002X","RV-0001")");
  // The backfill numbers postings; it does not invent a voucher type.
  EXPECT_FALSE(posting(result, 3).contains("voucherType"));
}

// An unreadable date is treated like a missing one. Both such postings follow the dated ones and
// keep their stored order between them, so "undated" gets JV-0003 and "garbled" JV-0004.
TEST(VoucherBackfill, DatesCompareAsInstantsAndUndatedPostingsComeLast) {
  const auto result = normalise_with_factory_password(with_postings(R"([
    {"id":"undated","voucherType":"Journal"},
    {"id":"utc-5am","voucherType":"Journal","date":"2026-03-01T05:00:00.000Z"},
    {"id":"ist-10am","voucherType":"Journal","date":"2026-03-01T10:00:00+05:30"},
    {"id":"garbled","voucherType":"Journal","date":"yesterday"}
  ])"));
  // 10:00 at +05:30 is 04:30 UTC, before 05:00 UTC.
  EXPECT_EQ(voucher_numbers(result), R"("JV-0003","JV-0002","JV-0001","JV-0004")");
}

}  // namespace
}  // namespace roomvale::store::testing
