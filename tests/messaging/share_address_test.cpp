/*
 * Checks the addresses that open a mail, SMS or WhatsApp message with its text filled in. One call
 * takes the channel, recipient, message, settings and chat base address, and answers either an
 * address or a notice for the user. The first tests unwrap the address and compare it whole, so
 * parameter order and escaping both count. The last one expects notices for channels that are off
 * and recipients that cannot be used.
 */
#include "core/messaging/share_address.hpp"

#include <gtest/gtest.h>

namespace roomvale::messaging {
namespace {

// The phone number is appended directly to this base, so it has to end with a slash.
constexpr const char* kChat = "https://wa.me/";

// A body with everything that must be escaped: spaces, a line break, the
// rupee sign, "&" and "+".
const ShareMessage kInvoice{"INV-7", "Roomvale — Invoice\nRef: INV-7\nTotal: ₹1,234 & more+tax",
                            ""};
// The body of kInvoice after escaping. Spaces become %20, not "+", the line break %0A, and a real
// plus sign %2B. That last escape is split between two literals, which the compiler joins again.
constexpr const char* kEncodedBody =
    "Roomvale%20%E2%80%94%20Invoice%0ARef%3A%20INV-7%0ATotal%3A%20%E2%82%B91%2C234%20%26%20more%"
    "2Btax";

// Switches on the channels and leaves the other fields at their defaults; the expected subject
// "Receipt" and code 91 rely on that.
MessagingSettings all_enabled() {
  MessagingSettings settings;
  settings.email.enabled = true;
  settings.sms.enabled = true;
  settings.whatsapp.enabled = true;
  return settings;
}

// A notice is recorded as a failure with its text, and the empty string returned lets the test
// carry on to its remaining checks instead of throwing on the wrong alternative.
std::string url_of(const std::variant<std::string, ShareNotice>& answer) {
  if (const auto* url = std::get_if<std::string>(&answer)) return *url;
  ADD_FAILURE() << "a notice instead of an address: " << std::get<ShareNotice>(answer).text;
  return {};
}

TEST(ShareAddress, EmailCarriesTheSubjectBodyAndCcFormEncodedWithSpacesAsPercent20) {
  MessagingSettings settings = all_enabled();
  // The spaces around the recipient are trimmed before escaping. With no subject in the message,
  // one is built from the prefix and the reference: "Receipt — INV-7".
  EXPECT_EQ(
      url_of(share_address(Channel::Email, " guest+vip@example.com ", kInvoice, settings, kChat)),
      std::string("mailto:guest%2Bvip%40example.com?subject=Receipt%20%E2%80%94%20INV-7&body=") +
          kEncodedBody);

  settings.email.subject_prefix = "Bill";
  EXPECT_EQ(url_of(share_address(Channel::Email, "a@b.in", {"INV-7", "Hi", ""}, settings, kChat)),
            "mailto:a%40b.in?subject=Bill%20%E2%80%94%20INV-7&body=Hi");

  settings.email.subject_prefix = "";  // an emptied prefix still reads "Receipt"
  settings.email.cc = "accounts@seaview.in";
  // A subject given with the message replaces the built one entirely, prefix and reference
  // included. The cc parameter comes last and appears only when an address is set.
  EXPECT_EQ(url_of(share_address(Channel::Email, "a@b.in",
                                 {"INV-7", "Line 1\nLine 2", "Your stay & bill"}, settings, kChat)),
            "mailto:a%40b.in?subject=Your%20stay%20%26%20bill&body=Line%201%0ALine%202"
            "&cc=accounts%40seaview.in");
  EXPECT_EQ(url_of(share_address(Channel::Email, "a@b.in", {"INV-7", "Hi", ""}, settings, kChat)),
            "mailto:a%40b.in?subject=Receipt%20%E2%80%94%20INV-7&body=Hi&cc=accounts%40seaview.in");
}

TEST(ShareAddress, SmsUsesIndiasCodeAndWhatsAppTheConfiguredOne) {
  MessagingSettings settings = all_enabled();
  EXPECT_EQ(url_of(share_address(Channel::Sms, "98765 43210", kInvoice, settings, kChat)),
            std::string("sms:919876543210?body=") + kEncodedBody);
  // This number already carries 91, so the code is not added twice and the result matches the
  // plain ten-digit form above.
  EXPECT_EQ(url_of(share_address(Channel::WhatsApp, "+91 98765 43210", kInvoice, settings, kChat)),
            std::string("https://wa.me/919876543210?text=") + kEncodedBody);

  // A changed code and a changed base address both show in the result: 7911 123 456 becomes
  // 447911123456 after the other base.
  settings.whatsapp.default_country_code = "44";
  EXPECT_EQ(url_of(share_address(Channel::WhatsApp, "7911 123 456", {"R", "Hi", ""}, settings,
                                 "https://chat.example.in/send/")),
            "https://chat.example.in/send/447911123456?text=Hi");
  // SMS keeps India's code whatever WhatsApp's is.
  EXPECT_EQ(url_of(share_address(Channel::Sms, "7911 123 456", {"R", "Hi", ""}, settings, kChat)),
            "sms:917911123456?body=Hi");

  // An empty code falls back to 91 for WhatsApp rather than leaving the number without a country
  // code.
  settings.whatsapp.default_country_code = "";
  EXPECT_EQ(
      url_of(share_address(Channel::WhatsApp, "7911123456", {"R", "Hi", ""}, settings, kChat)),
      "https://wa.me/917911123456?text=Hi");
}

TEST(ShareAddress, ASwitchedOffChannelOrAMissingRecipientGivesANotice) {
  // Default settings have all three channels off.
  const MessagingSettings off;
  const MessagingSettings on = all_enabled();
  struct Case {
    Channel channel;
    // A reference, so the settings objects must outlive the table; both are declared before it.
    const MessagingSettings& settings;
    const char* recipient;
    const char* level;
    const char* text;
  };
  // A recipient counts as missing once cleaning leaves nothing: blanks for email, and text without
  // digits, such as "n/a" or "--", for phones. A disabled channel is a warning, a missing
  // recipient an error.
  const Case cases[] = {
      {Channel::Email, off, "a@b.in", "warning",
       "Email channel is disabled. Enable it in Admin → Messaging."},
      {Channel::Sms, off, "9876543210", "warning",
       "SMS channel is disabled. Enable it in Admin → Messaging."},
      {Channel::WhatsApp, off, "9876543210", "warning",
       "WhatsApp channel is disabled. Enable it in Admin → Messaging."},
      // A switched-off channel is reported before a missing recipient.
      {Channel::Email, off, "", "warning",
       "Email channel is disabled. Enable it in Admin → Messaging."},
      {Channel::Email, on, "", "error", "No email address on file for this guest"},
      {Channel::Email, on, " \t\n", "error", "No email address on file for this guest"},
      {Channel::Sms, on, "", "error", "No phone number on file for this guest"},
      {Channel::Sms, on, "n/a", "error", "No phone number on file for this guest"},
      {Channel::WhatsApp, on, "--", "error", "No phone number on file for this guest"},
  };
  for (const auto& c : cases) {
    const auto answer = share_address(c.channel, c.recipient, kInvoice, c.settings, kChat);
    const auto* notice = std::get_if<ShareNotice>(&answer);
    // Ends the whole test if an address came back, since the next checks dereference the notice.
    ASSERT_NE(notice, nullptr) << c.text << " for '" << c.recipient << "'";
    EXPECT_EQ(notice->level, c.level) << c.text;
    EXPECT_EQ(notice->text, c.text);
  }
}

}  // namespace
}  // namespace roomvale::messaging
