// The security passkey and the "Authorization Lock" switch.
#include "core/store/prefs_store.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;
using store::pref::kSecurityEnabled;
using store::pref::kSecurityPasskey;

class PasskeyTest : public AccessTest {
 protected:
  store::PrefsStore prefs() const { return store::PrefsStore::at_default_location(); }
  // A wrong key is a successful call that answers false. Only a refusal, such as the one during a
  // lock, is recorded as a failure by ok.
  bool check(const std::string& typed) {
    return ok("passkey_check", {{"passkey", typed}}).as_bool();
  }
};

TEST_F(PasskeyTest, TheTypedKeyIsComparedWithWhateverIsStored) {
  struct Case {
    std::optional<std::string> stored;
    const char* typed;
    bool accepted;
  };
  // Kept in a variable because one row has to type exactly the stored text, and holds a pointer
  // into it through c_str().
  const std::string hashed_9999 = hashed_passkey("9999");
  for (const auto& c : {
           Case{std::nullopt, kDefaultPasskey, true},
           Case{std::nullopt, "", false},
           Case{"", kDefaultPasskey, true},  // an emptied passkey means the default
           Case{"", "", false},
           Case{"1357", "1357", true},  // left in clear by an earlier installation
           Case{"1357", kDefaultPasskey, false},
           Case{"1357", "13570", false},
           Case{hashed_9999, "9999", true},
           Case{hashed_9999, hashed_9999.c_str(), false},  // the stored text itself is no key
           Case{hashed_9999, kDefaultPasskey, false},
       }) {
    if (c.stored) {
      prefs().set(kSecurityPasskey, *c.stored);
    } else {
      // A missing preference and a stored empty text are separate cases, although both lead to the
      // default passkey.
      prefs().remove(kSecurityPasskey);
    }
    // A new object for each row, so that nothing the object remembers from one row can affect the
    // next.
    SecurityPasskey passkey(&store::PrefsStore::at_default_location, kDefaultPasskey);
    EXPECT_EQ(passkey.check(c.typed), c.accepted)
        << c.stored.value_or("(none)") << " / " << c.typed;
  }
}

TEST_F(PasskeyTest, SettingStoresOnlyASaltedHashAndEmptyGoesBackToTheDefault) {
  prefs().set(kSecurityPasskey, "1357");  // clear, from an earlier installation
  // passkey_set needs manage_settings, which the admin role holds. Checking a key needs no
  // sign-in, as the lock test below shows.
  sign_in_as("admin");
  ok("passkey_set", {{"passkey", "8642"}});
  const std::string stored = prefs().get(kSecurityPasskey).value();
  EXPECT_TRUE(stored.starts_with("pbkdf2$"));
  EXPECT_EQ(stored.find("8642"), std::string::npos);
  EXPECT_TRUE(check("8642"));
  EXPECT_FALSE(check("1357"));

  ok("passkey_set", {{"passkey", "8642"}});
  EXPECT_NE(prefs().get(kSecurityPasskey), stored);  // a fresh salt each time

  ok("passkey_set", {{"passkey", ""}});
  // The preference is removed, not filled with a hash of the empty text, which leaves the same
  // state as a folder where no passkey was ever set.
  EXPECT_EQ(prefs().get(kSecurityPasskey), std::nullopt);
  EXPECT_TRUE(check(kDefaultPasskey));
}

TEST_F(PasskeyTest, TheLockIsOnUnlessStoredExactlyAsFalse) {
  struct Case {
    std::optional<std::string> stored;
    bool on;
  };
  // Only the exact lower-case text turns the lock off. A missing, empty or differently written
  // value leaves it on.
  for (const auto& c : {Case{std::nullopt, true}, Case{"false", false}, Case{"true", true},
                        Case{"False", true}, Case{"0", true}, Case{"", true}}) {
    if (c.stored) {
      prefs().set(kSecurityEnabled, *c.stored);
    } else {
      prefs().remove(kSecurityEnabled);
    }
    // Reading the switch works with nobody signed in, while changing it below needs a user with
    // manage_settings.
    EXPECT_EQ(ok("security_lock_get"), c.on) << c.stored.value_or("(none)");
  }
  sign_in_as("admin");
  ok("security_lock_set", {{"enabled", false}});
  EXPECT_EQ(prefs().get(kSecurityEnabled), "false");
  ok("security_lock_set", {{"enabled", true}});
  EXPECT_EQ(prefs().get(kSecurityEnabled), "true");
}

TEST_F(PasskeyTest, RepeatedWrongKeysLockCheckingForThirtySeconds) {
  // Four wrong keys in a row answer false. The fifth is itself answered with the lock message, so
  // the lock starts on that call and not on the one after it.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(check("0000"));
  auto answer = call("passkey_check", {{"passkey", "0000"}});
  EXPECT_EQ(answer.kind, ErrorKind::Denied);
  EXPECT_EQ(answer.error, "Too many failed attempts — locked for 30 seconds");

  // 10 of the 30 seconds have passed, so 20 remain, and even the right key is refused. After 20
  // more, exactly 30 in all, it is accepted.
  advance_ms(10'000);
  answer = call("passkey_check", {{"passkey", kDefaultPasskey}});
  EXPECT_EQ(answer.error, "Too many failed attempts — try again in 20s");
  advance_ms(20'000);
  EXPECT_TRUE(check(kDefaultPasskey));
}

TEST_F(PasskeyTest, ProtectedActionsAskAccordingToTheLock) {
  const std::string refused = "Invalid security passkey";
  // Turns the outcome into text so that each case fits on one line. An exception of another type
  // is not caught and fails the test.
  const auto denial = [&](auto&& action) {
    try {
      action();
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Denied);
      return std::string(e.what());
    }
    return std::string("(allowed)");
  };
  EXPECT_EQ(denial([&] { passkey_->require("1111", refused); }), refused);
  EXPECT_EQ(denial([&] { passkey_->require(kDefaultPasskey, refused); }), "(allowed)");
  // With the lock on, giving no key at all is refused just like a wrong one.
  EXPECT_EQ(denial([&] { passkey_->require_if_locked(std::nullopt, refused); }), refused);

  // Turning the lock off frees only the actions that use require_if_locked.
  passkey_->set_lock_enabled(false);
  EXPECT_EQ(denial([&] { passkey_->require_if_locked(std::nullopt, refused); }), "(allowed)");
  EXPECT_EQ(denial([&] { passkey_->require("1111", refused); }), refused);  // always asked
}

}  // namespace
}  // namespace roomvale::access::testing
