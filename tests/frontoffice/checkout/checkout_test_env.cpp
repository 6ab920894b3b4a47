/*
 * Puts a small hotel into the test store and gives check-out tests short ways to act on it and
 * read the outcome. SetUp fixes the zone and the time, registers the commands and seeds the base
 * records, then adds stay b1. Tests add stays and tabs, send a settlement through finalize, and
 * inspect what was stored with record_of, postings_of and ledger_net. The seeding helpers read a
 * whole array, change the copy and write it back, so the array must already exist in the store.
 */
#include "tests/frontoffice/checkout/checkout_test_env.hpp"

#include "core/accounting/chart.hpp"
#include "core/accounting/ledger_balance.hpp"
#include "core/common/clock.hpp"
#include "core/frontoffice/checkout/checkout_commands.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::frontoffice::testing {

namespace json = boost::json;

void CheckoutTest::SetUp() {
  FrontOfficeTest::SetUp();
  // The zone comes before the first Clock::from_local, since the local times here are Indian ones:
  // 14:00 on 5 March is 08:30 UTC, the instant written out as bookingDate in seed_stay.
  set_env("TZ", "Asia/Kolkata");
  set_now(Clock::from_local({2026, 3, 7, 15, 0, 0, 0}));
  add_checkout_commands(registry_,
                        {[this]() -> store::DataStore& { return *store_; },
                         [this]() -> store::AuditLogger& { return *audit_; },
                         [this]() -> access::SecurityPasskey& { return *passkey_; }},
                        [this]() -> const access::SignInService& { return *sign_in_; });
  auto guest = customer("c1", "Asha Rao", "9876543210");
  guest["idProofType"] = "Aadhaar";
  guest["idProofNo"] = "123412341234";
  guest["email"] = "asha@example.com";
  // Room r3 points at type t9, which roomTypes lacks, so tests can reach the case of a room
  // without a type. The empty arrays matter too: stored() calls as_array, which throws on a value
  // that is not an array.
  seed({{"roomTypes", json::array{{{"id", "t1"}, {"name", "Deluxe"}, {"price", 1500}},
                                  {{"id", "t2"}, {"name", "Suite"}, {"price", 3000}}}},
        {"rooms", json::array{room("r1", "101", "1st Floor", "t1", "occupied"),
                              room("r2", "102", "1st Floor", "t2", "occupied"),
                              room("r3", "103", "1st Floor", "t9", "occupied")}},
        {"addons", json::array{{{"id", "a1"}, {"name", "Breakfast"}, {"price", 250}}}},
        {"services", json::array{{{"id", "s1"}, {"name", "Laundry"}, {"price", 120.5}}}},
        {"customers", json::array{guest}},
        {"bookings", json::array{}},
        {"restaurantOrders", json::array{}},
        {"transactions", json::array{}}});
  // Runs after the seed above, because seed_stay reads the bookings array before adding to it.
  seed_stay("b1", json::array{"r1"});
}

void CheckoutTest::seed_stay(const char* id, json::array rooms, json::object extra) {
  auto record = booking(id, "c1", std::move(rooms), "checked-in", "2026-03-05T08:30:00.000Z");
  record["checkInDate"] = Clock::iso_utc(Clock::from_local({2026, 3, 5, 14, 0, 0, 0}));
  record["checkInTime"] = "14:00";
  record["checkOutDate"] = Clock::iso_utc(Clock::from_local({2026, 3, 6, 11, 0, 0, 0}));
  record["checkOutTime"] = "11:00";
  record["advancePayment"] = 0;
  // Applied after the defaults, so a key in `extra` wins: {"advancePayment", 500} replaces the 0
  // above.
  for (auto& [key, value] : extra) record[key] = value;
  json::array bookings;
  // seed replaces the whole array, so the other bookings are carried over. A stay with the same id
  // is dropped here and its replacement goes to the end.
  for (auto& entry : stored("bookings")) {
    if (store::record_id(entry.as_object()) != id) bookings.push_back(entry);
  }
  bookings.push_back(record);
  seed({{"bookings", bookings}});
}

// Appends without looking for an equal id, so calling it twice with one id stores two orders.
// Nothing is paid yet, hence total and balance are the same figure; id "o1" gets the reference
// "260306-HTL-o1-R".
void CheckoutTest::seed_tab(const char* id, const char* booking_id, double balance,
                            const char* status) {
  auto orders = stored("restaurantOrders");
  orders.push_back(
      json::object{{"id", id},
                   {"reference", std::string("260306-HTL-") + id + "-R"},
                   {"type", "inside"},
                   {"paymentType", "postpaid"},
                   {"status", status},
                   {"customerId", "c1"},
                   {"bookingId", booking_id},
                   {"items", json::array{{{"menuItemId", "m1"}, {"name", "Thali"}, {"qty", 1}}}},
                   {"total", balance},
                   {"amountPaid", 0},
                   {"balance", balance},
                   {"payments", json::array{}}});
  seed({{"restaurantOrders", orders}});
}

json::object CheckoutTest::settlement(const json::object& with) {
  json::object s{{"bookingId", "b1"},     {"checkOutDate", "2026-03-06"}, {"checkOutTime", "11:00"},
                 {"discount", 0},         {"discountReason", ""},         {"narration", ""},
                 {"paymentMode", "Cash"}, {"tabIds", json::array{}}};
  // Overrides replace defaults or add new keys; they cannot remove one.
  for (const auto& [key, value] : with) s[key] = value;
  return s;
}

json::object CheckoutTest::finalize(const json::object& with) {
  return ok("checkout_finalize", settlement(with)).as_object();
}

json::object CheckoutTest::record_of(std::string_view key, std::string_view id) {
  for (const auto& entry : stored(key)) {
    if (store::record_id(entry.as_object()) == id) return entry.as_object();
  }
  // ADD_FAILURE marks the test failed but lets it run on, so the caller gets an empty object and a
  // later at() on it throws.
  ADD_FAILURE() << "no record " << id << " in " << key;
  return {};
}

json::array CheckoutTest::postings_of(std::string_view booking_id) {
  json::array found;
  for (const auto& entry : stored("transactions")) {
    const auto id = store::posting_booking_id(entry.as_object());
    // A posting that names no booking yields an empty optional and is skipped, so the test comes
    // before the dereference.
    if (id && *id == booking_id) found.push_back(entry);
  }
  return found;
}

double CheckoutTest::ledger_net(std::string_view ledger_id) {
  // The three arrays are named locals, so they outlive the chart and the balances built from them.
  const auto groups = stored("ledgerGroups");
  const auto ledgers = stored("ledgers");
  const auto transactions = stored("transactions");
  const accounting::Chart chart(groups, ledgers);
  return accounting::LedgerBalances(chart, transactions, std::nullopt).of(ledger_id).net();
}

}  // namespace roomvale::frontoffice::testing
