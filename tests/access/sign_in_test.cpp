// Signing in, the lock-out and the persistent session, through the commands.
#include <boost/json/serialize.hpp>

#include "core/access/sign_in_service.hpp"
#include "core/common/clock.hpp"
#include "core/json/json_text.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/user.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;

class SignInTest : public AccessTest {
 protected:
  bridge::Answer login(const std::string& username, const std::string& password) {
    return call("auth_login", {{"username", username}, {"password", password}});
  }
  std::string login_error(const std::string& username, const std::string& password) {
    const auto answer = login(username, password);
    EXPECT_FALSE(answer.ok);
    // A refused sign-in is Invalid, also while locked, whereas a locked passkey check is Denied.
    EXPECT_EQ(answer.kind, ErrorKind::Invalid);
    return answer.error;
  }
};

TEST_F(SignInTest, TheFirstAccountSignsInWithTheFactoryPasswordWhateverTheCaseAndSpacesOfTheName) {
  const auto session = ok("auth_login", {{"username", "ADMIN "}, {"password", kFactoryPassword}});
  EXPECT_EQ(session.at("user").at("id"), kFirstAccount);
  // The number of permissions the first account holds; it has to follow when that set grows or
  // shrinks.
  EXPECT_EQ(session.at("permissions").as_array().size(), 14u);
  EXPECT_EQ(ok("auth_is_using_default_password"), true);
  // The id kept in the preferences is what lets a later start find the session again.
  EXPECT_EQ(pref(store::pref::kSignedInUser), std::string(kFirstAccount));
  // The exact comparison works because the test's clock stands still between the sign-in and this
  // line.
  EXPECT_EQ(stored_users()[0].at("lastLoginAt"), json::value(Clock::iso_utc(now())));
  EXPECT_EQ(ok("auth_current_user"), session);
}

TEST_F(SignInTest, TheOwnerChoosesThePasswordAndPasskeyBeforeAnyoneSignsIn) {
  const auto refused = [&](const char* password, const char* passkey) {
    const auto answer =
        call("owner_credentials_set", {{"password", password}, {"passkey", passkey}});
    EXPECT_FALSE(answer.ok);
    return answer.error;
  };
  // The whole list is compared as text, hashes and salts included, so a password changed by a
  // refused call would show.
  const std::string users_before = json::serialize(stored_users());
  // "short12" has 7 characters. The owner's password needs 8, while the users commands accept 4.
  EXPECT_EQ(refused("short12", "1357"), "Password must be at least 8 characters");
  // Three and nine digits fall just outside the range of 4 to 8, and "12a4" has a fitting length
  // but contains a letter.
  EXPECT_EQ(refused("lakeview2026", "123"), "Passkey must be 4 to 8 digits");
  EXPECT_EQ(refused("lakeview2026", "123456789"), "Passkey must be 4 to 8 digits");
  EXPECT_EQ(refused("lakeview2026", "12a4"), "Passkey must be 4 to 8 digits");
  EXPECT_EQ(json::serialize(stored_users()), users_before) << "a refusal changes nothing";

  // Works with nobody signed in and replaces the password and the passkey in one call; the lines
  // below check that both old ones have stopped working.
  ok("owner_credentials_set", {{"password", "lakeview2026"}, {"passkey", "135790"}});
  EXPECT_FALSE(sign_in_->signed_in()) << "nobody is signed in by it";
  EXPECT_EQ(login_error("admin", kFactoryPassword), "Invalid username or password");
  EXPECT_EQ(ok("passkey_check", {{"passkey", kDefaultPasskey}}), false);
  EXPECT_EQ(ok("passkey_check", {{"passkey", "135790"}}), true);
  ok("auth_login", {{"username", "admin"}, {"password", "lakeview2026"}});
  EXPECT_EQ(ok("auth_is_using_default_password"), false);
  ok("auth_logout");

  // Once chosen, or once anyone has signed in, the step is closed.
  const auto again =
      call("owner_credentials_set", {{"password", "another-one"}, {"passkey", "2468"}});
  // Both new values satisfy the length rules, so the refusal can only come from the step being
  // closed.
  EXPECT_EQ(again.kind, ErrorKind::Denied);
  EXPECT_EQ(again.error, "The administrator's password is already chosen");
}

TEST_F(SignInTest, TheOwnerStepClosesOnceTheFactoryAccountHasSignedIn) {
  ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}});
  ok("auth_logout");
  // The factory password is still in use here, so having signed in once is enough to close the
  // step.
  EXPECT_EQ(call("owner_credentials_set", {{"password", "lakeview2026"}, {"passkey", "1357"}}).kind,
            ErrorKind::Denied);
  // The factory password still works, so the refused call has not replaced it.
  ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}});
}

TEST_F(SignInTest, EveryWrongPartGivesTheSameAnswer) {
  create_user("front desk", "receptionist");
  // Index 0 is the first account and index 1 the user just created, since new users go to the end
  // of the list.
  ok("users_update", {{"id", stored_users()[1].at("id")}, {"fields", {{"isActive", false}}}});
  ok("auth_logout");
  struct Case {
    const char* username;
    const char* password;
  };
  // A wrong password, an unknown name and an inactive user get the same text, so the answer does
  // not tell which part was wrong. Case matters in the password, though not in the name.
  for (const Case c : {Case{"admin", "Tulip"}, Case{"nobody", kFactoryPassword},
                       Case{"admin", "tulip "},            // the password is not trimmed
                       Case{"front desk", "pass1234"}}) {  // inactive
    EXPECT_EQ(login_error(c.username, c.password), "Invalid username or password") << c.username;
    EXPECT_EQ(ok("auth_current_user"), nullptr);
    ok("auth_login",
       {{"username", "admin"}, {"password", kFactoryPassword}});  // keeps the count low
    ok("auth_logout");
  }
}

TEST_F(SignInTest, FiveFailuresLockForThirtySecondsWithoutCheckingThePassword) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(login_error("admin", "wrong"), "Invalid username or password");
  // The fifth failure in a row is answered with the lock message instead of the usual one.
  EXPECT_EQ(login_error("admin", "wrong"), "Too many failed attempts — locked for 30 seconds");

  // The right password is not even looked at while locked; a reload of the
  // window (auth_initialize) does not lift the lock.
  struct Case {
    std::int64_t after_ms;
    const char* answer;
  };
  const std::int64_t locked_at = now();
  // The remaining time is rounded up to whole seconds: after 1,500 ms there are 28,500 ms left,
  // shown as 29s, and after 29,001 ms there are 999 ms left, shown as 1s.
  for (const Case c : {Case{0, "Too many failed attempts — try again in 30s"},
                       Case{1'500, "Too many failed attempts — try again in 29s"},
                       Case{29'001, "Too many failed attempts — try again in 1s"}}) {
    // Each offset counts from the moment of the lock, not from the previous row.
    set_now(locked_at + c.after_ms);
    ok("auth_initialize");
    EXPECT_EQ(login_error("admin", kFactoryPassword), c.answer) << c.after_ms;
  }
  // The lock ends exactly 30 seconds after the fifth failure. The three tries made in between have
  // not extended it.
  set_now(locked_at + 30'000);
  EXPECT_EQ(
      ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}}).at("user").at("id"),
      kFirstAccount);
}

TEST_F(SignInTest, ASuccessStartsTheCountAfresh) {
  for (int i = 0; i < 4; ++i) login_error("admin", "wrong");
  ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}});
  // With the four before the sign-in this makes eight failures without a lock, and only the fifth
  // after the success locks.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(login_error("admin", "wrong"), "Invalid username or password") << i;
  EXPECT_EQ(login_error("admin", "wrong"), "Too many failed attempts — locked for 30 seconds");
}

TEST_F(SignInTest, TheSessionOutlivesARestartUntilSignOut) {
  ok("auth_login", {{"username", "admin"}, {"password", kFactoryPassword}});
  // A second service on the same store and preferences stands in for a restarted program. It
  // shares no memory with the first, so the session can only come from what was saved.
  SignInService restarted(*store_, &store::PrefsStore::at_default_location, kFactoryPassword);
  EXPECT_EQ(restarted.initialize().at("user").at("id"), kFirstAccount);
  EXPECT_TRUE(restarted.has_permission("manage_users"));

  ok("auth_logout");
  EXPECT_EQ(pref(store::pref::kSignedInUser), std::nullopt);
  // initialize looks at the preference again, finds it gone, and drops the user this service had
  // restored before.
  EXPECT_EQ(restarted.initialize(), nullptr);
  EXPECT_FALSE(restarted.has_permission("view_reception"));
}

TEST_F(SignInTest, ADeactivatedUserStaysSignedInOnlyUntilTheNextStart) {
  const std::string id = sign_in_as("manager");
  // A separate service has its own current user, so the change made through it does not reach the
  // session held by sign_in_.
  SignInService other_desk(*store_, &store::PrefsStore::at_default_location, kFactoryPassword);
  other_desk.login("admin", kFactoryPassword);
  other_desk.update_user(id, {{"isActive", false}});
  // The sign-in of other_desk has put the first account's id into the shared preference. Without
  // this line auth_initialize would restore that account instead of the manager.
  store::PrefsStore::at_default_location().set(store::pref::kSignedInUser, id);

  EXPECT_TRUE(sign_in_->has_permission("view_reception"));
  // The saved id now belongs to an inactive user, so the session is not restored and the
  // preference is cleared too.
  EXPECT_EQ(ok("auth_initialize"), nullptr);
  EXPECT_FALSE(sign_in_->has_permission("view_reception"));
  EXPECT_EQ(pref(store::pref::kSignedInUser), std::nullopt);
}

TEST_F(SignInTest, PasswordHashesAndSaltsNeverLeaveTheCore) {
  sign_in_as_admin();
  const std::string id = create_user("Night Manager", "manager");
  // The calls in a braced list run from left to right. The list and the update need the first
  // account's session, so they come before the manager signs in.
  std::vector<json::value> answers = {
      ok("auth_current_user"),
      ok("users_list"),
      ok("users_update", {{"id", id}, {"fields", {{"displayName", "Nights"}}}}),
      ok("auth_login", {{"username", "night manager"}, {"password", "pass1234"}}),
      ok("auth_initialize"),
  };
  // Collects the values as well, because a hash passed on under another field name would escape a
  // search for the names alone.
  std::vector<std::string> secrets;
  for (const auto& user : stored_users()) {
    secrets.emplace_back(user.at("passwordHash").as_string());
    secrets.emplace_back(user.at("salt").as_string());
  }
  for (const auto& answer : answers) {
    // Written out in full because json is an alias for boost::json in this file.
    const std::string text = roomvale::json::to_text(answer);
    EXPECT_EQ(text.find("passwordHash"), std::string::npos) << text;
    // Searched with its quotes, so that only a field of that name matches and not a word inside
    // some other text.
    EXPECT_EQ(text.find("\"salt\""), std::string::npos) << text;
    for (const auto& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
  }
}

TEST_F(SignInTest, TheDefaultPasswordWarningEndsWithANewPassword) {
  sign_in_as_admin();
  ok("users_change_password", {{"id", kFirstAccount}, {"password", "kingfisher"}});
  EXPECT_EQ(ok("auth_is_using_default_password"), false);
  ok("auth_logout");
  EXPECT_EQ(login_error("admin", kFactoryPassword), "Invalid username or password");
  ok("auth_login", {{"username", "admin"}, {"password", "kingfisher"}});

  // Only the account named admin is ever warned, even with the factory password.
  create_user("deputy", "admin");
  // Index 1 is the deputy. The first account is still signed in, so create_user did not need its
  // factory password, which no longer works.
  ok("users_change_password", {{"id", stored_users()[1].at("id")}, {"password", kFactoryPassword}});
  ok("auth_login", {{"username", "deputy"}, {"password", kFactoryPassword}});
  EXPECT_EQ(ok("auth_is_using_default_password"), false);
}

}  // namespace
}  // namespace roomvale::access::testing
