// Record modules: coercions, the rounding rule, voucher numbers, the legacy
// reading of postings and the inventory upgrade.
#include <cmath>
#include <optional>

#include "core/common/clock.hpp"
#include "core/store/records/inventory_item.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/records/voucher_number.hpp"
#include "document_test_support.hpp"

namespace roomvale::store::testing {
namespace {

using boost::json::object;

TEST(Money, RoundsHalvesUpwards) {
  const struct {
    double amount, rounded;
  } cases[] = {{2.5, 3}, {-2.5, -2}, {-0.5, 0}, {0.49, 0}, {999.5, 1000}, {-3.7, -4}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(round_rupees(c.amount), c.rounded) << c.amount;
}

// The whole text must be one number, apart from blanks around it, so "12abc" is refused and not
// read as 12. A single plus sign is accepted. "1e999" has a valid form but does not fit a finite
// double, so it yields nothing.
TEST(NumberText, ReadsOnlyFiniteDecimalNumbers) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"150.5", 150.5},
      {" 7 ", 7.0},
      {"+3", 3.0},
      {"-2.5", -2.5},
      {"1e3", 1000.0},
      {".5", 0.5},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"abc", std::nullopt},
      {"0x10", std::nullopt},
      {"Infinity", std::nullopt},
      {"1e999", std::nullopt},
      {"+-1", std::nullopt},
      {"12abc", std::nullopt},
      {"nan", std::nullopt},
  };
  // Comparing optionals keeps "no number" apart from zero, which matters for the empty and blank
  // texts.
  for (const auto& c : cases) EXPECT_EQ(read_number_text(c.text), c.number) << '"' << c.text << '"';
}

// The JSON kind depends on the value: 151.0 becomes an integer and 150.5 stays a double. Negative
// zero also becomes an integer and so loses its sign.
TEST(NumberValue, WholeNumbersAreStoredAsIntegers) {
  EXPECT_TRUE(number_value(151.0).is_int64());
  EXPECT_TRUE(number_value(-0.0).is_int64());
  EXPECT_TRUE(number_value(150.5).is_double());
  EXPECT_TRUE(number_value(1e300).is_double());  // beyond int64, still exact as a double
}

// A date alone means midnight UTC, but a date and time without a zone is read as local time.
// Offsets are subtracted: 10:00 at +05:30 is 04:30 UTC, and 23:30 at -05:00 is 04:30 UTC on the
// next day. Fraction digits beyond milliseconds are cut, so .1234 adds 123.
TEST(IsoInstant, ReadsTheStoredForms) {
  const std::int64_t march_first_utc = 1772323200000;  // 2026-03-01T00:00:00Z
  const std::int64_t half_past_four_utc = 1772339400000;
  EXPECT_EQ(parse_iso_instant("2026-03-01"), march_first_utc);
  EXPECT_EQ(parse_iso_instant("2026-03-01T04:30:00.000Z"), half_past_four_utc);
  EXPECT_EQ(parse_iso_instant("2026-03-01T04:30Z"), half_past_four_utc);
  EXPECT_EQ(parse_iso_instant("2026-03-01T10:00:00+05:30"), half_past_four_utc);
  EXPECT_EQ(parse_iso_instant("2026-02-28T23:30:00.000-05:00"), half_past_four_utc);
  EXPECT_EQ(parse_iso_instant("2026-03-01T04:30:00.1234Z"), half_past_four_utc + 123);
  EXPECT_EQ(parse_iso_instant("2026-03-01T10:00"), Clock::from_local({2026, 3, 1, 10, 0, 0, 0}));
  // Single-digit months and days, parts out of range, a dot without digits and text after the zone
  // are all refused; nothing is repaired or read in part.
  for (const char* bad : {"", "March", "2026-13-01", "2026-3-1", "2026-03-01T25:00Z",
                          "2026-03-01T10:00:00.Z", "2026-03-01T10:00Zjunk"}) {
    EXPECT_EQ(parse_iso_instant(bad), std::nullopt) << bad;
  }
}

// Numbers are padded to four digits and grow beyond that, so 10000 is written in full. Type names
// are matched exactly, so "receipt" gets the general prefix V.
TEST(VoucherNumber, FormatsAndReadsNumbers) {
  const struct {
    const char* type;
    std::int64_t number;
    const char* text;
  } formatted[] = {{"Receipt", 1, "RV-0001"},  {"Payment", 7, "PV-0007"},
                   {"Journal", 42, "JV-0042"}, {"Contra", 1, "CV-0001"},
                   {"Sales", 9999, "SV-9999"}, {"Purchase", 10000, "BV-10000"},
                   {"receipt", 1, "V-0001"},   {"", 3, "V-0003"}};
  for (const auto& c : formatted) EXPECT_EQ(format_voucher_no(c.type, c.number), c.text);

  // The value is read from the digits after the last hyphen, so "RV-12-0003" gives 3. Without a
  // hyphen, without digits, or with another character among them, the value is 0. Too many digits
  // give INT64_MAX / 2, which leaves room to add one without overflow.
  const struct {
    const char* text;
    std::int64_t value;
  } values[] = {{"PV-0007", 7},
                {"RV-12-0003", 3},
                {"RV0007", 0},
                {"RV-", 0},
                {"", 0},
                {"JV-00a", 0},
                {"-42", 42},
                {"V-10000", 10000},
                {"PV-99999999999999999999999", INT64_MAX / 2}};
  for (const auto& c : values) EXPECT_EQ(voucher_no_value(c.text), c.value) << c.text;

  EXPECT_EQ(voucher_title("Purchase"), "Purchase Voucher");
  EXPECT_EQ(voucher_title("Refund"), "Voucher");
}

// Only postings whose type matches exactly are looked at. The lower-case "payment" with PV-0010
// would otherwise make the next Payment 11 instead of 8. Entries without a number, or that are not
// objects, are passed over.
TEST(VoucherNumber, NextNumberContinuesAfterTheHighestOfExactlyThatType) {
  const auto transactions = boost::json::parse(R"([
    {"voucherType":"Payment","voucherNo":"PV-0007"},
    {"voucherType":"Payment","voucherNo":"PV-0001"},
    {"voucherType":"payment","voucherNo":"PV-0010"},
    {"voucherType":"Receipt","voucherNo":"RV-0020"},
    {"voucherType":"Payment"},
    "not a posting"
  ])")
                                .as_array();
  EXPECT_EQ(next_voucher_number(transactions, "Payment"), 8);
  // A type with no postings starts at 1.
  EXPECT_EQ(next_voucher_number(transactions, "Contra"), 1);
  EXPECT_EQ(next_voucher_number(transactions, "Receipt"), 21);
}

// Lower-case types and payment modes are capitalised, and "card" is read as Bank. A missing
// voucherType becomes Receipt for income and Payment for the others. A missing or null isDebit is
// true only for the expense row. Stored values win, so the third row keeps isDebit true on an
// income. A null field is filled in its place, while a missing one is added at the end, which the
// text comparison makes visible.
TEST(LegacyTransaction, OlderRecordsReadInTodaysTerms) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {
      {R"({"type":"expense","paymentMode":"card","amount":5})",
       R"({"type":"Expense","paymentMode":"Bank","amount":5,"ledgerId":"","voucherType":"Payment","isDebit":true})"},
      {R"({"type":"income","paymentMode":"cash"})",
       R"({"type":"Income","paymentMode":"Cash","ledgerId":"","voucherType":"Receipt","isDebit":false})"},
      {R"({"type":"Income","paymentMode":"online","ledgerId":"l3","voucherType":"Sales","isDebit":true})",
       R"({"type":"Income","paymentMode":"Online","ledgerId":"l3","voucherType":"Sales","isDebit":true})"},
      {R"({"type":"Asset","paymentMode":"Petty Cash","ledgerId":null,"isDebit":null})",
       R"({"type":"Asset","paymentMode":"Petty Cash","ledgerId":"","isDebit":false,"voucherType":"Payment"})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_of(read_legacy_transaction(parse_object(c.stored))), c.read) << c.stored;
  }
}

// A keyword may stand anywhere in the name or the category, in any letter case: "Pillowcase"
// matches by part of the name, and "Soap" becomes non-consumable only through its category
// "Linen". Without a match, or with both texts empty, the item is consumable.
TEST(InventoryItem, ReturnableGoodsAreGuessedFromNameOrCategory) {
  const struct {
    const char* name;
    const char* category;
    std::string_view type;
  } cases[] = {
      {"Bath TOWEL", "", kNonConsumable},
      {"Soap", "Linen", kNonConsumable},
      {"Pillowcase", "General", kNonConsumable},
      {"Bedsheet", "", kNonConsumable},
      {"Quilt cover", "", kNonConsumable},
      {"Shampoo", "Amenities", kConsumable},
      {"", "", kConsumable},
      {"Blankets", "F&B", kNonConsumable},
  };
  for (const auto& c : cases) EXPECT_EQ(guess_item_type(c.name, c.category), c.type) << c.name;
}

TEST(InventoryItem, OlderItemsMoveIntoTheFirstGodown) {
  object doc = settled_document();
  // gd_cellar is listed before gd_main to show that the stock goes to the first godown in the
  // list, not to a fixed id.
  doc["godowns"] = boost::json::parse(R"([{"id":"gd_cellar","name":"Cellar"},{"id":"gd_main"}])");
  doc["inventory"] = boost::json::parse(R"([
    {"id":"1","name":"Bath Towel","currentStock":12},
    {"id":"2","name":"Soap","category":"Amenities","currentStock":"7"},
    {"id":"3","category":"Linen"},
    {"id":"4","name":"Kettle","itemType":"consumable","godownStock":{"gd_main":2},"inUseCount":1},
    {"id":"5","name":"Mop","itemType":null,"godownStock":{"gd_main":1},"inUseCount":0}
  ])");
  // currentStock may be text, so "7" becomes 7, and a missing one becomes 0. Fields already
  // present are kept: item 4 is complete and not counted, and item 5 gets just its type in place
  // of null. That makes four migrated items.
  const auto [result, log] = normalise_logged(doc);

  EXPECT_TRUE(result.changed);
  // The expected text is parsed and written out again so that its line breaks and spacing do not
  // matter, while key order still does.
  EXPECT_EQ(text_of(result.document.at("inventory")), text_of(boost::json::parse(R"([
    {"id":"1","name":"Bath Towel","currentStock":12,"itemType":"non_consumable","godownStock":{"gd_cellar":12},"inUseCount":0},
    {"id":"2","name":"Soap","category":"Amenities","currentStock":"7","itemType":"consumable","godownStock":{"gd_cellar":7},"inUseCount":0},
    {"id":"3","category":"Linen","itemType":"non_consumable","godownStock":{"gd_cellar":0},"inUseCount":0},
    {"id":"4","name":"Kettle","itemType":"consumable","godownStock":{"gd_main":2},"inUseCount":1},
    {"id":"5","name":"Mop","itemType":"consumable","godownStock":{"gd_main":1},"inUseCount":0}
  ])")));
  EXPECT_EQ(log, "[db-init] Migrated 4 inventory items to godown-aware schema\n");
}

// The godown list starts out empty, and the stock must end up under gd_main, the first of the two
// default godowns. The fractional 3.5 is carried over unrounded, unlike amounts of money.
TEST(InventoryItem, ItemsLoadedWithoutGodownsLandInTheDefaultStore) {
  object doc = settled_document();
  doc["godowns"] = boost::json::array();
  doc["inventory"] = boost::json::parse(R"([{"id":"1","name":"Rice","currentStock":3.5}])");
  const auto result = normalise_with_factory_password(doc);
  EXPECT_EQ(ids_of(result.document.at("godowns")), "gd_main,gd_1");
  EXPECT_EQ(text_of(result.document.at("inventory").at(0).at("godownStock")), R"({"gd_main":3.5})");
}

}  // namespace
}  // namespace roomvale::store::testing
