/*
 * Prepares a front-office fixture with history commands and a small catalogue, and lets a test
 * make saves fail at once or between a command's change and its audit entry. SetUp must run before
 * either, since the hook is set on the audit log that the base fixture owns.
 */
#include "tests/frontoffice/history_test_env.hpp"

#include <filesystem>

#include "core/common/clock.hpp"
#include "core/frontoffice/history_commands.hpp"

namespace roomvale::frontoffice::testing {

namespace json = boost::json;

void HistoryTest::SetUp() {
  FrontOfficeTest::SetUp();
  add_history_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                   [this]() -> store::AuditLogger& { return *audit_; },
                                   [this]() -> access::SecurityPasskey& { return *passkey_; }});
  seed({{"roomTypes", json::array{json::object{{"id", "t1"}, {"name", "Standard"}, {"price", 1000}},
                                  json::object{{"id", "t2"}, {"name", "Deluxe"}, {"price", 2000}}}},
        {"addons", json::array{json::object{{"id", "a1"}, {"name", "Breakfast"}, {"price", 200}}}},
        {"services", json::array{json::object{{"id", "s1"}, {"name", "Laundry"}, {"price", 100}}}}});
}

void HistoryTest::break_the_disk() { std::filesystem::create_directories(data_dir() / "db.tmp"); }

void HistoryTest::break_the_disk_after_the_first_write() {
  // The audit entry is the write that follows a command's change: it asks
  // for the performer just before it writes.
  audit_->set_current_user([this] {
    break_the_disk();
    return sign_in_->current_user();
  });
}

std::string local_at(int year, int month, int day, int hour, int minute, int second) {
  return Clock::iso_utc(Clock::from_local({year, month, day, hour, minute, second, 0}));
}

}  // namespace roomvale::frontoffice::testing
