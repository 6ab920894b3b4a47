/*
 * Puts the messaging functions behind named commands: each entry lists its arguments and a run
 * function that turns them into a call and the result into JSON. The run functions capture
 * nothing, and those that need settings open the preferences store at its default location on each
 * call. message_body only builds the text; share_address takes a finished body as an argument, so
 * a caller that wants both runs them in that order.
 */
#include "core/messaging/messaging_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/refuse.hpp"
#include "core/messaging/message_body.hpp"
#include "core/messaging/messaging_settings.hpp"
#include "core/messaging/share_address.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"

namespace roomvale::messaging {
namespace {

namespace json = boost::json;
using bridge::ArgType;
using bridge::optional_text_arg;
using bridge::text_arg;

// The answer has exactly one member: "url" when an address could be built, or "notice" with a
// level and a text when it could not. A caller tells the two apart by which key is present.
json::value share_answer(const std::variant<std::string, ShareNotice>& address) {
  if (const auto* url = std::get_if<std::string>(&address)) return json::object{{"url", *url}};
  const auto& notice = std::get<ShareNotice>(address);
  return json::object{{"notice", {{"level", notice.level}, {"text", notice.text}}}};
}

}  // namespace

void add_messaging_commands(bridge::Registry& registry) {
  registry.add({.name = "messaging_settings_get", .run = [](const json::object&) {
                  return json::value(messaging_settings_json(
                      read_messaging_settings(store::PrefsStore::at_default_location())));
                }});
  registry.add({.name = "messaging_settings_save",
                .args = {{"settings", ArgType::Object}},
                .permission = access::permission::kManageSettings,
                .run = [](const json::object& args) {
                  auto prefs = store::PrefsStore::at_default_location();
                  // Answers the merged record rather than the one sent in, so the caller sees
                  // dropped fields and a country code cut to its digits.
                  return json::value(
                      messaging_settings_json(save_messaging_settings(prefs, args.at("settings"))));
                }});
  registry.add({.name = "message_body",
                .args = {{"kind", ArgType::Text},
                         {"reference", ArgType::Text},
                         {"customerName", ArgType::Text},
                         {"total", ArgType::Number},
                         {"paymentMode", ArgType::Text, false},
                         {"extraLines", ArgType::Array, false}},
                .run = [](const json::object& args) {
                  // The values fill MessageDetails by position, so their order must follow its
                  // fields. The first three are all texts, and swapping two of them would still
                  // compile. A missing payment mode becomes the empty text, which leaves out the
                  // "Paid via" line.
                  return json::value(message_body(
                      {text_arg(args, "kind"), text_arg(args, "reference"),
                       text_arg(args, "customerName"), bridge::number_arg(args, "total"),
                       optional_text_arg(args, "paymentMode").value_or(""),
                       bridge::text_list_arg(args, "extraLines", "Message lines must be texts")}));
                }});
  registry.add({.name = "share_address",
                .args = {{"channel", ArgType::Text},
                         {"recipient", ArgType::Text},
                         {"reference", ArgType::Text},
                         {"body", ArgType::Text},
                         {"subject", ArgType::Text, false}},
                .run = [](const json::object& args) {
                  const std::string name = text_arg(args, "channel");
                  const auto channel = channel_named(name);
                  // The channel is dereferenced below, so this relies on refuse not returning.
                  if (!channel) refuse("Unknown messaging channel: " + name);
                  // An empty subject makes the email channel compose one from its prefix and the
                  // reference; the other two channels use neither subject nor reference.
                  const ShareMessage message{text_arg(args, "reference"), text_arg(args, "body"),
                                             optional_text_arg(args, "subject").value_or("")};
                  // The settings and the chat address are passed whatever the channel is;
                  // share_address picks the part that it needs, and only WhatsApp uses the chat
                  // address.
                  return share_answer(share_address(
                      *channel, text_arg(args, "recipient"), message,
                      read_messaging_settings(store::PrefsStore::at_default_location()),
                      store::installation_settings().whatsapp_chat_address));
                }});
}

}  // namespace roomvale::messaging
