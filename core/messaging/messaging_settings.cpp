/*
 * Reads, cleans and stores the messaging settings. Reading and saving both go through
 * merged_messaging_settings, which starts from the default values and takes over only fields of
 * the right type, so both follow the same rules. messaging_settings_json is its counterpart: it
 * writes the keys that the merge looks up, and the two must change together or a saved field is
 * lost on the next read.
 */
#include "core/messaging/messaging_settings.hpp"

#include <boost/json/parse.hpp>

#include "core/json/json_text.hpp"

namespace roomvale::messaging {
namespace {

namespace json = boost::json;

constexpr const char* kEnabled = "enabled";

// Answers a reference into the given value, or to a shared empty object when the channel is
// missing or not an object. The given value must therefore outlive the result.
const json::object& channel_of(const json::value& given, const char* channel) {
  static const json::object kNone;
  const json::object* record = given.if_object();
  const json::value* value = record != nullptr ? record->if_contains(channel) : nullptr;
  return value != nullptr && value->is_object() ? value->get_object() : kNone;
}

void take_flag(const json::object& channel, const char* field, bool& target) {
  const json::value* value = channel.if_contains(field);
  if (value != nullptr && value->is_bool()) target = value->get_bool();
}

// An empty text counts as given and replaces the default, unlike a missing field.
void take_text(const json::object& channel, const char* field, std::string& target) {
  const json::value* value = channel.if_contains(field);
  if (value != nullptr && value->is_string()) target = std::string(value->get_string());
}

std::string digits_of(const std::string& text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

}  // namespace

MessagingSettings merged_messaging_settings(const json::value& given) {
  MessagingSettings settings;
  const json::object& email = channel_of(given, "email");
  take_flag(email, kEnabled, settings.email.enabled);
  take_text(email, "subjectPrefix", settings.email.subject_prefix);
  take_text(email, "cc", settings.email.cc);
  take_flag(channel_of(given, "sms"), kEnabled, settings.sms.enabled);
  const json::object& whatsapp = channel_of(given, "whatsapp");
  take_flag(whatsapp, kEnabled, settings.whatsapp.enabled);
  take_text(whatsapp, "defaultCountryCode", settings.whatsapp.default_country_code);
  // "+91" becomes "91". A code without digits becomes empty, not the default; whatsapp_address
  // puts its own fallback in place of an empty code.
  settings.whatsapp.default_country_code = digits_of(settings.whatsapp.default_country_code);
  return settings;
}

json::object messaging_settings_json(const MessagingSettings& settings) {
  return {{"email",
           {{kEnabled, settings.email.enabled},
            {"subjectPrefix", settings.email.subject_prefix},
            {"cc", settings.email.cc}}},
          {"sms", {{kEnabled, settings.sms.enabled}}},
          {"whatsapp",
           {{kEnabled, settings.whatsapp.enabled},
            {"defaultCountryCode", settings.whatsapp.default_country_code}}}};
}

MessagingSettings read_messaging_settings(const store::PrefsStore& prefs) {
  const auto text = prefs.get(store::pref::kMessagingSettings);
  if (!text) return {};
  // With an error code, parse reports bad text through ec instead of throwing, so a damaged entry
  // leads to the defaults.
  json::error_code ec;
  const json::value stored = json::parse(*text, ec);
  return ec ? MessagingSettings{} : merged_messaging_settings(stored);
}

MessagingSettings save_messaging_settings(store::PrefsStore& prefs, const json::value& given) {
  // The merge is over the defaults, not over what is stored: a record that holds only "sms" resets
  // email and WhatsApp. Callers must send the whole record.
  const MessagingSettings settings = merged_messaging_settings(given);
  // Here json means boost::json, so the project's own writer needs its full name.
  prefs.set(store::pref::kMessagingSettings,
            roomvale::json::to_text(json::value(messaging_settings_json(settings))));
  return settings;
}

}  // namespace roomvale::messaging
