#include "core/bridge/command_args.hpp"

namespace roomvale::bridge {

std::string text_arg(const boost::json::object& args, std::string_view key) {
  return std::string(args.at(key).as_string());
}

std::optional<std::string> optional_text_arg(const boost::json::object& args,
                                             std::string_view key) {
  const boost::json::value* value = args.if_contains(key);
  if (value == nullptr || value->is_null()) return std::nullopt;
  return std::string(value->as_string());
}

}  // namespace roomvale::bridge
