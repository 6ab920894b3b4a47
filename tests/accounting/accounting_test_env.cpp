/*
 * Puts the accounting commands on top of the access tests' registry, store and signed-in user, and
 * gives the tests helpers to check refusals and to read or replace stored records. SetUp has to
 * finish before a command is called, because the commands reach the store, audit logger and
 * passkey through this fixture's own pointers. A refusal is judged by its kind and text, and the
 * stricter check also compares the database text from before and after the call.
 */
#include "tests/accounting/accounting_test_env.hpp"

#include <boost/json/parse.hpp>

#include "core/accounting/accounting_commands.hpp"
#include "core/store/records/document_keys.hpp"

namespace roomvale::accounting::testing {

namespace json = boost::json;

void AccountingTest::SetUp() {
  AccessTest::SetUp();
  // The lambdas follow the pointers when they are invoked, not at registration.
  add_accounting_commands(registry_, {[this]() -> store::DataStore& { return *store_; },
                                      [this]() -> store::AuditLogger& { return *audit_; },
                                      [this]() -> access::SecurityPasskey& { return *passkey_; }});
}

std::string AccountingTest::refused(const std::string& name, const json::object& args,
                                    ErrorKind kind) {
  const auto answer = call(name, args);
  EXPECT_FALSE(answer.ok) << name << " answered " << json::serialize(answer.result);
  EXPECT_EQ(answer.kind, kind) << name << ": " << answer.error;
  return answer.error;
}

void AccountingTest::expect_unchanged_refusal(const std::string& name, const json::object& args,
                                              ErrorKind kind, const std::string& text) {
  const std::string before = read_db();
  EXPECT_EQ(refused(name, args, kind), text) << json::serialize(args);
  EXPECT_EQ(read_db(), before) << name << " changed the file";
}

void AccountingTest::store_postings(const char* json_array) {
  store_->save(store::key::kTransactions, json::parse(json_array));
}

json::array AccountingTest::postings() {
  return store_->read(store::key::kTransactions).as_array();
}

json::array AccountingTest::audit_entries() {
  return store_->read(store::key::kAuditLogs).as_array();
}

void AccountingTest::lock(bool on) { passkey_->set_lock_enabled(on); }

}  // namespace roomvale::accounting::testing
