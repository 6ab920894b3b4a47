#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>

#include "core/store/prefs_store.hpp"

// Which share channels the installation offers, kept in the interface's
// key-value store (prefs.json) under `qlt_messaging_settings_v1` as JSON.
namespace roomvale::messaging {

struct EmailChannel {
  bool enabled = false;
  std::string subject_prefix = "Receipt";
  std::string cc;
};

struct SmsChannel {
  bool enabled = false;
};

struct WhatsAppChannel {
  bool enabled = false;
  std::string default_country_code = "91";  // digits only
};

struct MessagingSettings {
  EmailChannel email;
  SmsChannel sms;
  WhatsAppChannel whatsapp;
};

// The stored or given record laid over the defaults channel by channel: a
// channel that is not an object keeps its defaults, a field of the wrong
// type keeps its default, unknown fields are dropped, and the country code
// keeps only its digits.
MessagingSettings merged_messaging_settings(const boost::json::value& given);

// {email: {enabled, subjectPrefix, cc}, sms: {enabled},
//  whatsapp: {enabled, defaultCountryCode}}
boost::json::object messaging_settings_json(const MessagingSettings& settings);

// The stored settings; a missing or unreadable value gives the defaults.
MessagingSettings read_messaging_settings(const store::PrefsStore& prefs);

// Stores the whole record, merged like a read; answers what was stored.
// Throws CommandError (failed) when prefs.json cannot be written.
MessagingSettings save_messaging_settings(store::PrefsStore& prefs,
                                          const boost::json::value& given);

}  // namespace roomvale::messaging
