/*
 * Checks how messaging settings are read from and saved to the preferences store. Stored text is
 * laid over the defaults field by field, so damaged or partial text still yields a complete
 * record. A save merges its input by the same rule and writes out the full result. Results are
 * compared as JSON objects, so key order does not matter here.
 */
#include "core/messaging/messaging_settings.hpp"

#include <boost/json/parse.hpp>

#include "tests/store/store_test_env.hpp"

namespace roomvale::messaging {
namespace {

namespace json = boost::json;

class MessagingSettingsTest : public store::testing::StoreTest {
 protected:
  // Opens the preferences file under the test's own root directory, the same path on every call.
  store::PrefsStore prefs() const { return store::PrefsStore(root() / "prefs.json"); }
};

// The complete record expected when nothing usable is stored. Cases with no expected text are
// compared with it.
const json::object kDefaults = json::parse(R"({
  "email": {"enabled": false, "subjectPrefix": "Receipt", "cc": ""},
  "sms": {"enabled": false},
  "whatsapp": {"enabled": false, "defaultCountryCode": "91"}})")
                                   .as_object();

TEST_F(MessagingSettingsTest, AReadLaysWhatIsStoredOverTheDefaultsChannelByChannel) {
  struct Case {
    const char* what;
    const char* stored;  // nullptr: nothing stored
    const char* expected;
  };
  // Damage is contained at the smallest level: text that is not a JSON object gives all defaults,
  // a channel of the wrong kind loses only that channel, and a field of the wrong type only that
  // field. An empty prefix is a valid text and is kept, while "+44 " is reduced to 44.
  const Case cases[] = {
      {"nothing stored", nullptr, nullptr},
      {"not JSON", "{\"email\": {\"enabled\": tr", nullptr},
      {"not an object", "[true]", nullptr},
      {"channels of the wrong kind", R"({"email": true, "sms": "on", "whatsapp": null})", nullptr},
      {"part of one channel", R"({"email": {"enabled": true}})",
       R"({"email": {"enabled": true, "subjectPrefix": "Receipt", "cc": ""},
           "sms": {"enabled": false}, "whatsapp": {"enabled": false, "defaultCountryCode": "91"}})"},
      {"fields of the wrong type keep their defaults",
       R"({"email": {"enabled": "yes", "subjectPrefix": 5, "cc": "desk@seaview.in"},
           "sms": {"enabled": 1}, "whatsapp": {"enabled": true, "defaultCountryCode": 44}})",
       R"({"email": {"enabled": false, "subjectPrefix": "Receipt", "cc": "desk@seaview.in"},
           "sms": {"enabled": false}, "whatsapp": {"enabled": true, "defaultCountryCode": "91"}})"},
      {"an emptied prefix and code stay empty, the code keeps its digits",
       R"({"email": {"subjectPrefix": ""}, "whatsapp": {"defaultCountryCode": "+44 "}, "extra": 1})",
       R"({"email": {"enabled": false, "subjectPrefix": "", "cc": ""},
           "sms": {"enabled": false}, "whatsapp": {"enabled": false, "defaultCountryCode": "44"}})"},
  };
  for (const auto& c : cases) {
    auto store = prefs();
    // Clears what an earlier case stored, so a case with nothing stored does not depend on its
    // place in the table.
    store.remove(store::pref::kMessagingSettings);
    if (c.stored) store.set(store::pref::kMessagingSettings, c.stored);
    const json::object expected = c.expected ? json::parse(c.expected).as_object() : kDefaults;
    EXPECT_EQ(messaging_settings_json(read_messaging_settings(store)), expected) << c.what;
  }
}

TEST_F(MessagingSettingsTest, ASaveStoresTheWholeRecordMergedLikeARead) {
  auto store = prefs();
  // The text "no" is not a boolean, so WhatsApp stays off, and the unknown key x must not reach
  // the stored record.
  const auto saved = save_messaging_settings(
      store, json::parse(R"({"sms": {"enabled": true}, "whatsapp": {"enabled": "no"}, "x": 1})"));
  json::object expected = kDefaults;
  expected["sms"].as_object()["enabled"] = true;
  EXPECT_EQ(messaging_settings_json(saved), expected);
  // Looks at the stored text itself. A read fills in defaults, so it alone could not show that the
  // whole record was written.
  EXPECT_EQ(json::parse(*store.get(store::pref::kMessagingSettings)), expected);
  EXPECT_EQ(messaging_settings_json(read_messaging_settings(store)), expected);
}

}  // namespace
}  // namespace roomvale::messaging
