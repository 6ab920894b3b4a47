#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/messaging/messaging_settings.hpp"

namespace roomvale::messaging {

enum class Channel { Email, Sms, WhatsApp };

// "email", "sms" or "whatsapp"; nullopt for anything else.
std::optional<Channel> channel_named(std::string_view name);

struct ShareMessage {
  std::string reference;
  std::string body;
  std::string subject;  // empty: "{subject prefix} — {reference}"
};

// What the view shows instead of opening an address.
struct ShareNotice {
  std::string level;  // "warning" or "error"
  std::string text;
};

// The address that hands the message to the system's mail, text-message or
// chat program, or the notice why there is none: the channel is switched
// off, or the guest has no address or number. `chat_address` is the
// click-to-chat address the WhatsApp number is appended to.
std::variant<std::string, ShareNotice> share_address(Channel channel, std::string_view recipient,
                                                     const ShareMessage& message,
                                                     const MessagingSettings& settings,
                                                     std::string_view chat_address);

}  // namespace roomvale::messaging
