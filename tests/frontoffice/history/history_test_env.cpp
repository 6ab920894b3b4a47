/*
 * Sets up the front-office fixture for commands on past stays. SetUp registers the commands on the
 * store, audit log and passkey of the base fixture and then seeds the price lists. A test can make
 * saves fail and work again, and local_at turns a local time into UTC text for the records.
 */
#include "tests/frontoffice/history/history_test_env.hpp"

#include <filesystem>

#include "core/common/clock.hpp"
#include "core/frontoffice/history/history_commands.hpp"

namespace roomvale::frontoffice::testing {

namespace json = boost::json;

void HistoryTest::SetUp() {
  FrontOfficeTest::SetUp();
  // The accessors capture this and look the members up when called, so the fixture must outlive
  // the commands.
  add_history_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                   [this]() -> store::AuditLogger& { return *audit_; },
                                   [this]() -> access::SecurityPasskey& { return *passkey_; }});
  seed(
      {{"roomTypes", json::array{json::object{{"id", "t1"}, {"name", "Standard"}, {"price", 1000}},
                                 json::object{{"id", "t2"}, {"name", "Deluxe"}, {"price", 2000}}}},
       {"addons", json::array{json::object{{"id", "a1"}, {"name", "Breakfast"}, {"price", 200}}}},
       {"services", json::array{json::object{{"id", "s1"}, {"name", "Laundry"}, {"price", 100}}}}});
}

void HistoryTest::break_the_disk() { std::filesystem::create_directories(data_dir() / "db.tmp"); }

// remove() deletes a folder only while it is empty.
void HistoryTest::mend_the_disk() { std::filesystem::remove(data_dir() / "db.tmp"); }

std::string local_at(int year, int month, int day, int hour, int minute, int second) {
  return Clock::iso_utc(Clock::from_local({year, month, day, hour, minute, second, 0}));
}

}  // namespace roomvale::frontoffice::testing
