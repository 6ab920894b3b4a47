// The messaging commands as the views call them: the settings with their
// permission, the message text and the share addresses.
#include "core/messaging/messaging_commands.hpp"

#include "core/store/prefs_store.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::access::testing {
namespace {

namespace json = boost::json;

// Adds the messaging commands to the registry before each test, so they are reached by name
// through the same call path as in the application, permission checks included.
class MessagingCommandsTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    messaging::add_messaging_commands(registry_);
  }
};

TEST_F(MessagingCommandsTest, OnlyASettingsManagerChangesTheChannels) {
  const json::object enable_whatsapp{{"settings", {{"whatsapp", {{"enabled", true}}}}}};
  // Reading needs no sign-in by this test, and with nothing saved the channel reads as off.
  EXPECT_EQ(ok("messaging_settings_get").at("whatsapp").at("enabled"), false);

  // The save is tried before any sign-in, then as a receptionist. Both are refused, and the second
  // refusal names the lacking permission.
  EXPECT_EQ(call("messaging_settings_save", enable_whatsapp).kind, ErrorKind::Denied);
  sign_in_as("receptionist");
  EXPECT_EQ(call("messaging_settings_save", enable_whatsapp).error,
            "You do not have permission to do this (manage_settings)");
  // A refused save must leave the preference absent, not merely report an error.
  EXPECT_EQ(pref(store::pref::kMessagingSettings), std::nullopt);

  sign_in_as_admin();
  const auto saved = ok("messaging_settings_save", enable_whatsapp);
  // Only the enabled flag was sent; the country code in the answer was filled in from the
  // defaults.
  EXPECT_EQ(saved.at("whatsapp"), json::object({{"enabled", true}, {"defaultCountryCode", "91"}}));
  EXPECT_EQ(ok("messaging_settings_get"), saved);
}

TEST_F(MessagingCommandsTest, ShareAddressAnswersAnAddressOrANotice) {
  const json::object to_guest{{"channel", "whatsapp"},
                              {"recipient", "98765 43210"},
                              {"reference", "INV-7"},
                              {"body", "Total: ₹500"}};
  // A switched-off channel is a successful answer that carries a notice, so the view can show it.
  // Only a malformed request, such as the unknown channel below, counts as an error.
  EXPECT_EQ(ok("share_address", to_guest),
            json::object(
                {{"notice",
                  {{"level", "warning"},
                   {"text", "WhatsApp channel is disabled. Enable it in Admin → Messaging."}}}}));

  sign_in_as_admin();
  ok("messaging_settings_save", {{"settings", {{"whatsapp", {{"enabled", true}}}}}});
  // The ten-digit number gains the default code 91, and the rupee sign is escaped as its three
  // UTF-8 bytes, E2 82 B9.
  EXPECT_EQ(ok("share_address", to_guest),
            json::object({{"url", "https://wa.me/919876543210?text=Total%3A%20%E2%82%B9500"}}));

  json::object unknown = to_guest;
  unknown["channel"] = "fax";
  const auto refused = call("share_address", unknown);
  EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  EXPECT_EQ(refused.error, "Unknown messaging channel: fax");
}

TEST_F(MessagingCommandsTest, MessageBodyTakesTheOptionalPartsWhenGiven) {
  // Leaves out paymentMode and extraLines, which must be accepted and give a body without those
  // rows.
  const json::object bill{{"kind", "tab_statement"},
                          {"reference", "T-12"},
                          {"customerName", "Room 204"},
                          {"total", 860.5}};
  EXPECT_EQ(ok("message_body", bill),
            "Roomvale — Restaurant Tab\nRef: T-12\nGuest: Room 204\nTotal: ₹860.5\n"
            "Thank you for your visit.");

  json::object with_lines = bill;
  with_lines["paymentMode"] = "Cash";
  with_lines["extraLines"] = json::array{"Tea × 2"};
  EXPECT_EQ(ok("message_body", with_lines),
            "Roomvale — Restaurant Tab\nRef: T-12\nGuest: Room 204\nTea × 2\nTotal: ₹860.5\n"
            "Paid via: Cash\nThank you for your visit.");

  // One entry that is not text refuses the whole call; it is neither skipped nor converted to "3".
  with_lines["extraLines"] = json::array{"Tea × 2", 3};
  const auto refused = call("message_body", with_lines);
  EXPECT_EQ(refused.kind, ErrorKind::Invalid);
  EXPECT_EQ(refused.error, "Message lines must be texts");
}

}  // namespace
}  // namespace roomvale::access::testing
