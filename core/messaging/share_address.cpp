/*
 * Builds the link that opens a guest message in an email, SMS or WhatsApp app, or a notice saying
 * why there is none. share_address hands over to one function per channel, and each checks in the
 * same order: channel enabled first, then a usable recipient, then the link. A disabled channel is
 * thus reported even when the guest has no contact details. Nothing is sent here; the result is
 * only an address or a notice.
 */
#include "core/messaging/share_address.hpp"

#include "core/common/trimmed_text.hpp"
#include "core/messaging/phone_number.hpp"
#include "core/messaging/url_encoding.hpp"

namespace roomvale::messaging {
namespace {

// Text messages go out with India's code; WhatsApp's code is a setting.
constexpr std::string_view kSmsCountryCode = "91";
constexpr std::string_view kDefaultCountryCode = "91";

// A warning, since a setting can change it; a missing email address or phone number is an error
// instead.
ShareNotice disabled(std::string_view channel_label) {
  return {"warning",
          std::string(channel_label) + " channel is disabled. Enable it in Admin → Messaging."};
}

ShareNotice no_email() { return {"error", "No email address on file for this guest"}; }
ShareNotice no_phone() { return {"error", "No phone number on file for this guest"}; }

std::variant<std::string, ShareNotice> email_address(std::string_view recipient,
                                                     const ShareMessage& message,
                                                     const EmailChannel& email) {
  if (!email.enabled) return disabled("Email");
  // Trimmed first, so that a recipient of nothing but spaces counts as missing.
  const std::string address = trimmed(recipient);
  if (address.empty()) return no_email();
  std::string subject = message.subject;
  // A given subject wins. Otherwise prefix and reference make one, such as "Receipt — INV-7"; an
  // emptied prefix falls back to "Receipt" so that the subject does not start with the dash.
  if (subject.empty()) {
    const std::string prefix = email.subject_prefix.empty() ? "Receipt" : email.subject_prefix;
    subject = prefix + " — " + message.reference;
  }
  std::vector<std::pair<std::string, std::string>> query = {{"subject", subject},
                                                            {"body", message.body}};
  if (!email.cc.empty()) query.emplace_back("cc", email.cc);
  return "mailto:" + percent_encoded(address) + "?" + form_query(query);
}

std::variant<std::string, ShareNotice> sms_address(std::string_view recipient,
                                                   const ShareMessage& message,
                                                   const SmsChannel& sms) {
  if (!sms.enabled) return disabled("SMS");
  // 98765 43210 becomes 919876543210. The result holds digits only, so it goes into the link
  // without encoding, and a recipient such as "n/a" ends up empty and gives the notice.
  const std::string number = normalised_phone(recipient, kSmsCountryCode);
  if (number.empty()) return no_phone();
  return "sms:" + number + "?body=" + percent_encoded(message.body);
}

std::variant<std::string, ShareNotice> whatsapp_address(std::string_view recipient,
                                                        const ShareMessage& message,
                                                        const WhatsAppChannel& whatsapp,
                                                        std::string_view chat_address) {
  if (!whatsapp.enabled) return disabled("WhatsApp");
  // Every number starts with an empty code, so normalised_phone would take 9876543210 as already
  // complete and leave it without a country code. The fallback prevents that.
  const std::string_view code = whatsapp.default_country_code.empty()
                                    ? kDefaultCountryCode
                                    : std::string_view(whatsapp.default_country_code);
  const std::string number = normalised_phone(recipient, code);
  if (number.empty()) return no_phone();
  // The number follows the chat address directly, so that address must already end with any
  // separator it needs.
  return std::string(chat_address) + number + "?text=" + percent_encoded(message.body);
}

}  // namespace

// Names match exactly, in lower case: "Email" gives no channel, and the share_address command then
// refuses it.
std::optional<Channel> channel_named(std::string_view name) {
  if (name == "email") return Channel::Email;
  if (name == "sms") return Channel::Sms;
  if (name == "whatsapp") return Channel::WhatsApp;
  return std::nullopt;
}

std::variant<std::string, ShareNotice> share_address(Channel channel, std::string_view recipient,
                                                     const ShareMessage& message,
                                                     const MessagingSettings& settings,
                                                     std::string_view chat_address) {
  switch (channel) {
    case Channel::Email:
      return email_address(recipient, message, settings.email);
    case Channel::Sms:
      return sms_address(recipient, message, settings.sms);
    // Leaves the switch for the return below it, so that every path through the function ends in a
    // return.
    case Channel::WhatsApp:
      break;
  }
  return whatsapp_address(recipient, message, settings.whatsapp, chat_address);
}

}  // namespace roomvale::messaging
