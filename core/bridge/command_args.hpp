#pragma once
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// Reading a command's arguments inside its handler. The registry has already
// checked them against the declared keys and JSON types, so a required text
// is there and is a text.
namespace roomvale::bridge {

// A required text argument.
std::string text_arg(const boost::json::object& args, std::string_view key);

// An optional text argument; nullopt when it is absent or null.
std::optional<std::string> optional_text_arg(const boost::json::object& args, std::string_view key);

}  // namespace roomvale::bridge
