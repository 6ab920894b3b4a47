/*
 * Gives front-office tests a registry of commands, a signed-in administrator and direct access to
 * the stored document. SetUp builds on AccessTest, and the commands it registers reach the
 * fixture's store, logger and passkey through callbacks. Tests put records in with seed, run
 * commands, then read back with stored. The free functions make minimal records, to which a test
 * adds fields before seeding.
 */
#include "tests/frontoffice/frontoffice_test_env.hpp"

#include "core/documents/document_commands.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"

namespace roomvale::frontoffice::testing {

namespace json = boost::json;

void FrontOfficeTest::SetUp() {
  AccessTest::SetUp();
  // The permission callback asks sign_in_ when it is called, so after a test signs in as another
  // role, that role decides.
  add_frontoffice_commands(
      registry_,
      {[this]() -> store::DataStore& { return *store_; },
       [this]() -> store::AuditLogger& { return *audit_; },
       [this]() -> access::SecurityPasskey& { return *passkey_; }, std::make_shared<StayIndexes>(),
       [this](std::string_view permission) { return sign_in_->has_permission(permission); }});
  documents::add_print_commands(registry_, {[this]() -> store::DataStore& { return *store_; }});
  sign_in_as_admin();
}

void FrontOfficeTest::seed(const json::object& values) {
  // A raw write, so fixtures can hold what older screens left behind.
  store_->write([&values](const json::object&) {
    return store::DataStore::Change{values, nullptr};
  });
}

json::array FrontOfficeTest::stored(std::string_view key) { return store_->read(key).as_array(); }

// Index 0 is the newest entry; at(0) throws if the log is empty.
json::object FrontOfficeTest::last_audit() {
  return store_->read("auditLogs").as_array().at(0).as_object();
}

json::object room(const char* id, const char* number, const char* floor, const char* type_id,
                  const char* status) {
  return {
      {"id", id}, {"number", number}, {"floor", floor}, {"typeId", type_id}, {"status", status}};
}

json::object booking(const char* id, const char* customer_id, json::array room_ids,
                     const char* status, const char* booking_date) {
  return {{"id", id},
          {"customerId", customer_id},
          {"roomIds", std::move(room_ids)},
          {"status", status},
          {"bookingDate", booking_date}};
}

json::object customer(const char* id, const char* name, const char* phone) {
  return {{"id", id}, {"name", name}, {"phone", phone}};
}

}  // namespace roomvale::frontoffice::testing
