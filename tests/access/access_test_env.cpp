/*
 * Sets up what the access tests run on: a freshly loaded store, the services built on it, and a
 * registry whose commands reach those services through callbacks. Tests send commands with call,
 * or with ok where success is expected, and the helpers that create and sign in users use the same
 * commands, permission gate included. The stored users and preferences can be read directly to
 * check what a command left behind. The clock reads one number held by the fixture, so changing
 * that number moves time.
 */
#include "tests/access/access_test_env.hpp"

#include "core/access/access_commands.hpp"
#include "core/common/clock.hpp"
#include "core/startup/startup_commands.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document_keys.hpp"

namespace roomvale::access::testing {

namespace json = boost::json;

void AccessTest::SetUp() {
  StoreTest::SetUp();
  // Set before the store is made, so that code reading Clock during loading already gets this
  // test's moment.
  set_now(Clock::from_local({2026, 3, 14, 10, 0, 0, 0}));
  store_ = make_store();
  // The first load of a new folder saves the bare default document; the
  // next one adds the first account.
  store_->initialize();
  store_->reload();
  audit_ = std::make_unique<store::AuditLogger>(*store_);
  sign_in_ = std::make_unique<SignInService>(*store_, &store::PrefsStore::at_default_location,
                                             kFactoryPassword);
  // The logger gets a callback, not a user, because nobody is signed in yet at this point.
  audit_->set_current_user([this] { return sign_in_->current_user(); });
  passkey_ =
      std::make_unique<SecurityPasskey>(&store::PrefsStore::at_default_location, kDefaultPasskey);

  install_permission_gate(registry_, [this]() -> const SignInService& { return *sign_in_; });
  add_access_commands(registry_, {[this]() -> SignInService& { return *sign_in_; },
                                  [this]() -> SecurityPasskey& { return *passkey_; }});
  startup::add_startup_commands(registry_,
                                {[this]() -> store::DataStore& { return *store_; },
                                 [this]() -> store::AuditLogger& { return *audit_; },
                                 [this]() -> const SignInService& { return *sign_in_; }});
}

bridge::Answer AccessTest::call(const std::string& name, const json::object& args) {
  return registry_.call(name, args, bridge::kCli);
}

json::value AccessTest::ok(const std::string& name, const json::object& args) {
  const auto answer = call(name, args);
  // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failure the
  // test goes on with a result that may lack the expected shape.
  EXPECT_TRUE(answer.ok) << name << ": " << answer.error;
  return answer.result;
}

std::string AccessTest::create_user(const std::string& username, const std::string& role,
                                    const json::array& custom) {
  // Another user's session is replaced as well as a missing one. The sign-in works only while the
  // first account still has the factory password.
  if (sign_in_->current_user_id() != kFirstAccount)
    ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}});
  const auto user = ok("users_create", {{"username", username},
                                        {"displayName", ""},
                                        {"password", "pass1234"},
                                        {"role", role},
                                        {"customPermissions", custom}});
  return std::string(user.at("id").as_string());
}

std::string AccessTest::sign_in_as(const std::string& role, const json::array& custom) {
  // The name comes from the role, for example "user_manager", so a second call with the same role
  // in one test is refused as a taken name.
  const std::string id = create_user("user_" + role, role, custom);
  ok("auth_login", {{"username", "user_" + role}, {"password", "pass1234"}});
  return id;
}

void AccessTest::sign_in_as_admin() {
  ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}});
}

void AccessTest::set_now(std::int64_t ms) {
  now_ms_ = ms;
  // The source reads now_ms_ at each call, so advance_ms only has to add to it.
  Clock::set_source_for_tests([this] { return now_ms_; });
}

void AccessTest::advance_ms(std::int64_t ms) { now_ms_ += ms; }

// Read past the permission gate, so it also works with nobody signed in.
json::array AccessTest::stored_users() { return store_->read(store::key::kUsers).as_array(); }

std::optional<std::string> AccessTest::pref(std::string_view key) const {
  return store::PrefsStore::at_default_location().get(key);
}

}  // namespace roomvale::access::testing
