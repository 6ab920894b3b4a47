// Normalisation of whole documents: defaults, list and setting refills, the
// counters, the version, key order and idempotence.

#include "core/common/clock.hpp"
#include "core/common/password_hash.hpp"
#include "document_test_support.hpp"

namespace roomvale::store::testing {
namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

// The expected order of top-level keys in a normalised document. Tests compare it with keys_of as
// a whole vector, so a missing key, an extra key and a moved key all fail. A new top-level key has
// to be added here at the place where the default document puts it.
const std::vector<std::string> kDocumentKeys = {"dbVersion",
                                                "rooms",
                                                "roomTypes",
                                                "floors",
                                                "addons",
                                                "bookings",
                                                "customers",
                                                "transactions",
                                                "inventory",
                                                "inventoryLogs",
                                                "services",
                                                "companyDetails",
                                                "printConfig",
                                                "ledgerGroups",
                                                "ledgers",
                                                "closingStock",
                                                "bookingCounter",
                                                "auditLogs",
                                                "voidedBookings",
                                                "users",
                                                "financialYears",
                                                "godowns",
                                                "menuItems",
                                                "restaurantOrders",
                                                "menuCategories",
                                                "restaurantStock",
                                                "restaurantStockLogs",
                                                "stockCategories",
                                                "stockUnits",
                                                "restaurantSettings",
                                                "restaurantCounter",
                                                "backupSettings"};

using NormaliseTest = FixedClockTest;

// Feeds a document that holds just its version and checks what is filled in around it. Long lists
// are compared by their ids alone. One record or settings object is compared as full text where
// the names, values and inner key order matter.
TEST_F(NormaliseTest, VersionOnlyDocumentBecomesTheFullDefaultDocument) {
  const auto [doc, changed] = normalise_with_factory_password(parse_object(R"({"dbVersion":1})"));

  EXPECT_TRUE(changed);
  EXPECT_EQ(keys_of(doc), kDocumentKeys);
  EXPECT_EQ(ids_of(doc.at("roomTypes")), "1,2,3");
  EXPECT_EQ(text_of(doc.at("roomTypes").at(1)),
            R"({"id":"2","name":"Deluxe","price":2500,"features":["WiFi","TV","AC","Mini Bar"]})");
  EXPECT_EQ(ids_of(doc.at("floors")), "1,2,3");
  EXPECT_EQ(ids_of(doc.at("services")), "1,2,3,4");
  EXPECT_EQ(ids_of(doc.at("ledgerGroups")), "1,2,3,4,5,6,7,8,9,10,11");
  EXPECT_EQ(ids_of(doc.at("ledgers")), "l1,l2,l3,l4,l5,l6,l7,l8,l9,l10");
  // The second literal uses the delimiter j because its text contains a closing bracket followed
  // by a quote, which would end a plain raw string early. The adjacent literals are joined into
  // one string before the comparison.
  EXPECT_EQ(
      text_of(doc.at("ledgers").at(9)),
      R"({"id":"l10","name":"Sundry Debtors","groupId":"1","openingBalance":0,)"
      R"j("description":"Outstanding balance owed by guests who checked out on credit (Pay Later)"})j");
  EXPECT_EQ(ids_of(doc.at("godowns")), "gd_main,gd_1");
  EXPECT_EQ(ids_of(doc.at("stockCategories")),
            "sc_veg,sc_meat,sc_dairy,sc_spices,sc_grains,sc_bev,sc_other");
  EXPECT_EQ(ids_of(doc.at("stockUnits")), "su_kg,su_g,su_l,su_ml,su_pcs,su_pkt,su_bunch");
  EXPECT_EQ(text_of(doc.at("stockUnits").at(2)), R"({"id":"su_l","name":"L","sortOrder":3})");
  // An absent menuCategories becomes an empty list, unlike a stored value of the wrong kind, which
  // gets six starter categories in MissingListsAndSettingsGetTheirDefaults.
  EXPECT_EQ(text_of(doc.at("menuCategories")), "[]");
  EXPECT_EQ(text_of(doc.at("restaurantSettings")),
            R"({"taxEnabled":false,"kotPrintEnabled":false,"defaultTaxPercent":5,)"
            R"("defaultPrintFormat":"half_a4"})");
  EXPECT_EQ(text_of(doc.at("backupSettings")),
            R"({"intervalMinutes":1,"dailyTime":"","lastDailyBackup":""})");
  // This expectation holds while the fixture's clock lies between 1 April 2025 and 31 March 2026,
  // since the default year is worked out from the current date.
  EXPECT_EQ(text_of(doc.at("financialYears")),
            R"([{"id":"fy_2025","label":"2025-26","startDate":"2025-04-01",)"
            R"("endDate":"2026-03-31","isCurrent":true}])");
  // Comparing the text separates the number 0 from null and from a quoted "0". bookingCounter is 0
  // here because the document has no bookings to count.
  for (const char* counter : {"bookingCounter", "closingStock", "restaurantCounter"}) {
    EXPECT_EQ(text_of(doc.at(counter)), "0") << counter;
  }
  // Null is the filled-in value for these two keys. at() throws for an absent key, so the checks
  // also require the keys to be present.
  EXPECT_TRUE(doc.at("companyDetails").is_null());
  EXPECT_TRUE(doc.at("printConfig").is_null());

  const auto& users = doc.at("users").as_array();
  // This has to be an ASSERT, because front() on an empty array is undefined and the test must
  // stop before reaching it.
  ASSERT_EQ(users.size(), 1u);
  const auto& admin = users.front().as_object();
  EXPECT_EQ(keys_of(admin),
            (std::vector<std::string>{"id", "username", "displayName", "passwordHash", "salt",
                                      "role", "isActive", "createdAt"}));
  EXPECT_EQ(admin.at("id"), "u_default_superadmin");
  EXPECT_EQ(admin.at("username"), "admin");
  EXPECT_EQ(admin.at("displayName"), "Administrator");
  EXPECT_EQ(admin.at("role"), "superadmin");
  EXPECT_EQ(admin.at("isActive"), true);
  // The expected time is read after the document was normalised, so the equality depends on a
  // clock that stands still between the two reads.
  EXPECT_EQ(admin.at("createdAt"), Clock::iso_utc(now_ms()).c_str());
  const std::string salt(admin.at("salt").as_string());
  const std::string hash(admin.at("passwordHash").as_string());
  // The hash is checked through password_matches rather than against a literal, because each first
  // account gets its own salt and the stored hash differs from run to run.
  EXPECT_TRUE(password_matches(kFactoryPassword, salt, hash));
  // A matcher that accepted everything would satisfy the line above, so a password that differs
  // must also be refused.
  EXPECT_FALSE(password_matches("tulip ", salt, hash));
}

// A load writes back what it changed, so repairs that kept finding work in their own output would
// report a change at each load. The test runs many repairs at once, then requires the second pass
// to find nothing.
TEST_F(NormaliseTest, NormalisingTwiceChangesNothingMore) {
  // Each part wakes a different step. The discount t2 goes into t1, 900.4 + 100 = 1000.4, which
  // rounds to 1000. t3 is dropped because B1 has a checkout balance. t1 and t2 lack voucher
  // numbers, while t4 keeps PV-0003. On the booking, "150.5" becomes 151 and 999.5 becomes 1000.
  // The towel gets godown fields, and the system ledgers missing beside l1 are appended.
  const object legacy = parse_object(R"({
    "dbVersion": 0,
    "bookings": [{"id": "B1", "discount": "150.5", "totalBill": 999.5, "advancePayment": "200"}],
    "transactions": [
      {"id": "t1", "date": "2026-03-02T10:00:00.000Z", "voucherType": "Receipt",
       "ledgerId": "l3", "amount": 900.4, "paymentMode": "Cash", "isDebit": false,
       "metadata": {"type": "checkout_balance", "bookingId": "B1"}},
      {"id": "t2", "date": "2026-03-02T10:00:00.000Z", "voucherType": "Journal",
       "ledgerId": "l6", "amount": 100, "paymentMode": "Journal", "isDebit": true,
       "metadata": {"type": "discount", "bookingId": "B1"}},
      {"id": "t3", "date": "2026-03-01T10:00:00.000Z", "category": "Bill Settlement",
       "amount": 50, "metadata": {"bookingId": "B1"}},
      {"id": "t4", "voucherType": "Payment", "voucherNo": "PV-0003", "amount": 10}
    ],
    "inventory": [{"id": "i1", "name": "Bath Towel", "currentStock": 12}],
    "ledgers": [{"id": "l1", "name": "CASH BOX", "groupId": "8"}],
    "extra": {"kept": true}
  })");
  const auto first = normalise_with_factory_password(legacy);
  // Without this check, a normalise that did nothing would also pass the comparison of the two
  // passes below.
  ASSERT_TRUE(first.changed);

  const auto second = normalise_with_factory_password(first.document);
  EXPECT_FALSE(second.changed);
  // The text comparison covers key order and number form as well as values, so a reordering that
  // `changed` failed to report would still show here.
  EXPECT_EQ(text_of(second.document), text_of(first.document));
  // The settled document must itself need no work. Other tests alter one part of it and read
  // `changed` as the effect of that part alone, so a default added to normalise must be reflected
  // in settled_document too.
  EXPECT_FALSE(normalise_with_factory_password(settled_document()).changed);
}

// The recovered flag alone must set `changed`, even when no step has anything to repair. The
// content is compared as well, to show that the flag affects the report and not the document.
TEST_F(NormaliseTest, RecoveredDocumentIsAlwaysWrittenBack) {
  const auto result =
      normalise(settled_document(), {std::string(kFactoryPassword), /*recovered=*/true});
  EXPECT_TRUE(result.changed);
  EXPECT_EQ(text_of(result.document), text_of(settled_document()));
}

// The stored order is zeta, dbVersion, alpha, rooms. In the result the default keys come first in
// their own order, and the unknown keys follow in the order they had among themselves: zeta, then
// alpha.
TEST_F(NormaliseTest, UnknownKeysSurviveInTheirOrderAfterTheDefaultKeys) {
  object stored;
  stored["zeta"] = array{1, "two", nullptr};
  stored["dbVersion"] = 1;
  stored["alpha"] = object{{"nested", object{{"x", 1.25}}}};
  // An unknown field inside a known record must survive too, so the room carries one that no
  // default mentions.
  stored["rooms"] = array{object{{"id", "101"}, {"legacyFlag", true}}};

  const auto doc = normalise_with_factory_password(stored).document;

  auto expected_keys = kDocumentKeys;
  expected_keys.push_back("zeta");
  expected_keys.push_back("alpha");
  EXPECT_EQ(keys_of(doc), expected_keys);
  EXPECT_EQ(text_of(doc.at("zeta")), R"([1,"two",null])");
  EXPECT_EQ(text_of(doc.at("alpha")), R"({"nested":{"x":1.25}})");
  EXPECT_EQ(text_of(doc.at("rooms")), R"([{"id":"101","legacyFlag":true}])");
}

// Guards against default records shared between documents. The first document is edited in place,
// and a second one, made afterwards, must still show the original values.
TEST_F(NormaliseTest, DefaultRecordsAreFreshForEveryDocument) {
  auto first = normalise_with_factory_password(parse_object(R"({})")).document;
  first["roomTypes"].as_array()[0].as_object()["name"] = "Changed";
  first["ledgers"].as_array()[0].as_object()["name"] = "Changed";
  // Settings are an object rather than a list of records, so they are checked separately: 18
  // written here must not replace the 5 expected in the second document.
  first["restaurantSettings"].as_object()["defaultTaxPercent"] = 18;

  const auto second = normalise_with_factory_password(parse_object(R"({})")).document;
  EXPECT_EQ(second.at("roomTypes").at(0).at("name"), "Standard");
  EXPECT_EQ(second.at("ledgers").at(0).at("name"), "Cash in Hand");
  EXPECT_EQ(second.at("restaurantSettings").at("defaultTaxPercent"), 5);
  // The edit must not have reached the default table either, from which later documents would take
  // the changed name.
  EXPECT_EQ(default_document().at("roomTypes").at(0).at("name"), "Standard");
  // Every first account gets its own salt.
  EXPECT_NE(first.at("users").at(0).at("salt"), second.at("users").at(0).at("salt"));
}

// Separates what the default table holds from what normalise adds. roomTypes already has records
// in the table, but the lists below stay empty and both settings objects stay null until a
// document is normalised.
TEST_F(NormaliseTest, DefaultDocumentIsTheUnfilledTable) {
  const auto doc = default_document();
  EXPECT_EQ(keys_of(doc), kDocumentKeys);
  EXPECT_EQ(text_of(doc.at("dbVersion")), "1");
  for (const char* filled_at_load : {"ledgerGroups", "ledgers", "users", "financialYears",
                                     "godowns", "stockCategories", "stockUnits"}) {
    EXPECT_EQ(text_of(doc.at(filled_at_load)), "[]") << filled_at_load;
  }
  EXPECT_TRUE(doc.at("restaurantSettings").is_null());
  EXPECT_TRUE(doc.at("backupSettings").is_null());
}

// One row for the booking counter: what is stored, how many bookings exist, and the outcome. A
// null pointer in `stored` means the key is absent, whereas the text "null" means a stored JSON
// null.
struct CounterCase {
  const char* name;
  const char* stored;  // JSON of the stored counter, or nullptr when absent
  int bookings;
  const char* expected;
  bool changed;
};

// An absent counter starts at the number of bookings, so 25 bookings give 25. A stored value wins
// even when it disagrees with the list: 7 stays 7 beside 25 bookings, and a stored null counts as
// stored.
TEST_F(NormaliseTest, BookingCounterIsFilledOnlyWhenNeverStored) {
  const CounterCase cases[] = {
      {"absent with 25 bookings", nullptr, 25, "25", true},
      {"absent without bookings", nullptr, 0, "0", true},
      {"stored null stays null", "null", 25, "null", false},
      {"stored value is kept", "7", 25, "7", false},
  };
  for (const auto& c : cases) {
    object doc = settled_document();
    array bookings;
    for (int i = 0; i < c.bookings; ++i) bookings.push_back(object{{"id", std::to_string(i)}});
    doc["bookings"] = std::move(bookings);
    // Erasing first gives the absent and the stored rows the same starting point. Adding the key
    // again can move it within the object, yet the stored rows expect no change, so a key's
    // position alone does not count as one.
    doc.erase("bookingCounter");
    if (c.stored != nullptr) doc["bookingCounter"] = boost::json::parse(c.stored);

    const auto result = normalise_with_factory_password(doc);
    EXPECT_EQ(text_of(result.document.at("bookingCounter")), c.expected) << c.name;
    EXPECT_EQ(result.changed, c.changed) << c.name;
  }
}

// One row for a single top-level key: its stored JSON, the text expected after normalising and
// whether that counts as a change.
struct KeyCase {
  const char* key;
  const char* stored;  // JSON, or nullptr for a document without the key
  const char* expected;
  bool changed;
};

// Each row changes one key of a settled document, so `changed` shows whether
// that one step acted.
TEST_F(NormaliseTest, ValuesOfTheWrongKindAreReplacedAndOthersKept) {
  // Plain lists become [] when the stored value is not an array. Lists that hold records are kept,
  // whatever the records are. closingStock and restaurantCounter are filled when absent, and a
  // null closingStock stays null. restaurantSettings keeps even false, while backupSettings does
  // not, as the refill test shows. dbVersion must be the number 1, so the text "1" is rewritten
  // and counts as a change.
  const KeyCase cases[] = {
      {"auditLogs", R"("x")", "[]", true},
      {"voidedBookings", "{}", "[]", true},
      {"menuItems", "null", "[]", true},
      {"restaurantOrders", "5", "[]", true},
      {"restaurantStock", "false", "[]", true},
      {"restaurantStockLogs", R"([{"id":"log"}])", R"([{"id":"log"}])", false},
      {"menuCategories", "[]", "[]", false},
      {"menuCategories", R"([{"id":"c","name":"Tea"}])", R"([{"id":"c","name":"Tea"}])", false},
      {"stockUnits", R"([{"id":"su_box","name":"box"}])", R"([{"id":"su_box","name":"box"}])",
       false},
      {"godowns", R"([{"id":"gd_9","name":"Cellar"}])", R"([{"id":"gd_9","name":"Cellar"}])",
       false},
      {"restaurantSettings", R"({"taxEnabled":true})", R"({"taxEnabled":true})", false},
      {"restaurantSettings", "false", "false", false},
      {"backupSettings", R"({"intervalMinutes":5})", R"({"intervalMinutes":5})", false},
      {"closingStock", nullptr, "0", true},
      {"closingStock", "null", "null", false},
      {"closingStock", "1250.5", "1250.5", false},
      {"restaurantCounter", nullptr, "0", true},
      {"restaurantCounter", "41", "41", false},
      {"dbVersion", nullptr, "1", true},
      {"dbVersion", "0", "1", true},
      {"dbVersion", R"("1")", "1", true},
      {"dbVersion", "null", "1", true},
      {"dbVersion", "1", "1", false},
  };
  for (const auto& c : cases) {
    object doc = settled_document();
    // The key is removed before the optional write so that a row with a null pointer really tests
    // an absent key and not the settled value.
    doc.erase(c.key);
    if (c.stored != nullptr) doc[c.key] = boost::json::parse(c.stored);

    const auto result = normalise_with_factory_password(doc);
    const std::string label = std::string(c.key) + " = " + (c.stored ? c.stored : "(absent)");
    EXPECT_EQ(text_of(result.document.at(c.key)), c.expected) << label;
    EXPECT_EQ(result.changed, c.changed) << label;
  }
}

// One row for a list that must be refilled. Each of these rows expects a change, so there is no
// field for it.
struct RefillCase {
  const char* key;
  const char* stored;
  const char* expected_ids;
};

TEST_F(NormaliseTest, MissingListsAndSettingsGetTheirDefaults) {
  // Most of these lists are refilled when empty as well as when the value is not an array; an
  // object such as {"gd_main":{}} is no list even though it names a godown. menuCategories
  // differs: the text "x" brings the six starter categories, but a stored empty list is kept, as
  // the previous table checks.
  const RefillCase cases[] = {
      {"menuCategories", R"("x")",
       "cat_starters,cat_main,cat_breads,cat_rice,cat_beverages,cat_desserts"},
      {"stockCategories", "[]", "sc_veg,sc_meat,sc_dairy,sc_spices,sc_grains,sc_bev,sc_other"},
      {"stockUnits", "null", "su_kg,su_g,su_l,su_ml,su_pcs,su_pkt,su_bunch"},
      {"godowns", "[]", "gd_main,gd_1"},
      {"godowns", R"({"gd_main":{}})", "gd_main,gd_1"},
      {"financialYears", R"("2025")", "fy_2025"},
      {"financialYears", "[]", "fy_2025"},
      {"ledgerGroups", "[]", "1,2,3,4,5,6,7,8,9,10,11"},
      {"ledgers", "null", "l1,l2,l3,l4,l5,l6,l7,l8,l9,l10"},
      {"users", R"({"admin":true})", "u_default_superadmin"},
  };
  for (const auto& c : cases) {
    object doc = settled_document();
    doc[c.key] = boost::json::parse(c.stored);
    const auto result = normalise_with_factory_password(doc);
    const std::string label = std::string(c.key) + " = " + c.stored;
    EXPECT_EQ(ids_of(result.document.at(c.key)), c.expected_ids) << label;
    EXPECT_TRUE(result.changed) << label;
  }

  // Null, false, zero and empty text all count as no backup settings and are replaced by the full
  // default object.
  for (const char* stored : {"null", "false", "0", R"("")"}) {
    object doc = settled_document();
    doc["backupSettings"] = boost::json::parse(stored);
    const auto result = normalise_with_factory_password(doc);
    EXPECT_EQ(text_of(result.document.at("backupSettings")),
              R"({"intervalMinutes":1,"dailyTime":"","lastDailyBackup":""})")
        << stored;
    EXPECT_TRUE(result.changed) << stored;
  }
  // Only an absent restaurantSettings is refilled here, and the result is compared with the
  // settled document's own settings, so those must stay equal to the defaults.
  object doc = settled_document();
  doc.erase("restaurantSettings");
  EXPECT_EQ(text_of(normalise_with_factory_password(doc).document.at("restaurantSettings")),
            text_of(settled_document().at("restaurantSettings")));
}

// System ledgers are restored one by one according to their ids, not just when the whole list is
// empty. The restored l7 goes to the end, after the user's own ledger, and not back between l6 and
// l8.
TEST_F(NormaliseTest, MissingSystemLedgerIsAppendedAndOthersAreUntouched) {
  object doc = settled_document();
  array ledgers;
  for (const auto& ledger : settled_document().at("ledgers").as_array()) {
    if (ledger.at("id") != "l7") ledgers.push_back(ledger);
  }
  ledgers[0].as_object()["name"] = "PETTY CASH BOX";  // users may rename system ledgers
  ledgers.push_back(object{{"id", "1760000000000"}, {"name", "ELECTRICITY"}, {"groupId", "4"}});
  // The array is copied, not moved, because ledgers[9] is read again below as the expected text.
  doc["ledgers"] = ledgers;

  const auto result = normalise_with_factory_password(doc);
  EXPECT_TRUE(result.changed);
  const auto& after = result.document.at("ledgers").as_array();
  EXPECT_EQ(ids_of(after), "l1,l2,l3,l4,l5,l6,l8,l9,l10,1760000000000,l7");
  EXPECT_EQ(after[0].at("name"), "PETTY CASH BOX");
  // Nine system ledgers fill indexes 0 to 8 once l7 is left out, so index 9 is the user's ledger
  // and index 10 the restored one.
  EXPECT_EQ(text_of(after[9]), text_of(ledgers[9]));
  EXPECT_EQ(after[10].at("name"), "Stock Consumption");
}

// Groups follow a different rule from ledgers: one remaining group is enough to stop the refill,
// and absent default groups are not added back. The eleven defaults return only for a list such as
// the empty one in the refill test.
TEST_F(NormaliseTest, DeletedDefaultGroupStaysDeletedWhileAnyGroupExists) {
  object doc = settled_document();
  doc["ledgerGroups"] = array{object{{"id", "7"}, {"name", "Fixed Assets"}, {"nature", "Asset"}}};
  const auto result = normalise_with_factory_password(doc);
  EXPECT_FALSE(result.changed);
  EXPECT_EQ(ids_of(result.document.at("ledgerGroups")), "7");
}

// A local date and time to set the clock to, and the full text of the one financial year expected
// for it.
struct YearCase {
  int year, month, day, hour, minute;
  const char* expected;
};

// The year starts on 1 April local time, so January to March belong to the year before. 31 March
// 2026 at 23:59 still gives fy_2025, and one minute later gives fy_2026. The 1999 row checks that
// the end year is written as two digits, "00" and not "0" or "2000".
TEST_F(NormaliseTest, DefaultFinancialYearFollowsTheLocalDate) {
  const YearCase cases[] = {
      {2026, 2, 15, 12, 0,
       R"({"id":"fy_2025","label":"2025-26","startDate":"2025-04-01","endDate":"2026-03-31","isCurrent":true})"},
      {2026, 4, 1, 0, 0,
       R"({"id":"fy_2026","label":"2026-27","startDate":"2026-04-01","endDate":"2027-03-31","isCurrent":true})"},
      {2026, 3, 31, 23, 59,
       R"({"id":"fy_2025","label":"2025-26","startDate":"2025-04-01","endDate":"2026-03-31","isCurrent":true})"},
      {1999, 12, 31, 12, 0,
       R"({"id":"fy_1999","label":"1999-00","startDate":"1999-04-01","endDate":"2000-03-31","isCurrent":true})"},
  };
  for (const auto& c : cases) {
    set_local_now(c.year, c.month, c.day, c.hour, c.minute);
    object doc = settled_document();
    // A stored year would be kept as it is, so the list is emptied to make normalise create one
    // from the clock set above.
    doc["financialYears"] = array();
    const auto result = normalise_with_factory_password(doc);
    EXPECT_EQ(text_of(result.document.at("financialYears")), std::string("[") + c.expected + "]")
        << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace roomvale::store::testing
