/*
 * Builds the day book fixture on the accounting one and lets tests write and read stored lists
 * directly, without going through the commands.
 */
#include "tests/daybook/daybook_test_env.hpp"

#include <boost/json/parse.hpp>

#include "core/common/clock.hpp"
#include "core/daybook/daybook_commands.hpp"

namespace roomvale::accounting::testing {

namespace json = boost::json;

void DayBookTest::SetUp() {
  AccountingTest::SetUp();
  // The lambdas fetch each service when a command runs, so they hold no reference to an object a
  // test might replace.
  add_daybook_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                   [this]() -> store::AuditLogger& { return *audit_; },
                                   [this]() -> access::SecurityPasskey& { return *passkey_; }});
  sign_in_as("accountant");
  lock(false);
}

// Malformed JSON throws here, before anything is saved.
void DayBookTest::store_list(const char* key, const char* json_array) {
  store_->save(key, json::parse(json_array));
}

json::array DayBookTest::stored(const char* key) { return store_->read(key).as_array(); }

// Returns a copy, which later commands don't change.
json::value DayBookTest::posting(const std::string& id) {
  for (const auto& entry : postings()) {
    if (entry.as_object().at("id").as_string() == id) return entry;
  }
  return nullptr;
}

std::string DayBookTest::at_local(int year, int month, int day, int hour, int minute) {
  return Clock::iso_utc(Clock::from_local({year, month, day, hour, minute, 0, 0}));
}

}  // namespace roomvale::accounting::testing
