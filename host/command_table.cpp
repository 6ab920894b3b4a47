/*
 * Ties each command name to its argument specs and to a handler that does the work. A handler
 * picks its arguments out of the JSON object by key through the small readers, calls the storage
 * function behind the command and turns the result into a JSON value. Nothing here catches
 * exceptions, so an error thrown by a storage function leaves through the handler to its caller.
 * The table is built on the first request and shared from then on.
 */
#include "host/command_table.hpp"

#include <boost/json/array.hpp>
#include <cmath>
#include <limits>
#include <optional>

#include "host/backup_store.hpp"
#include "host/db_file.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::host {
namespace {

namespace json = boost::json;

// The bridge has checked the arguments against the declared specs; these
// readers still fall back quietly rather than trust that blindly.
std::string text_arg(const json::object& args, std::string_view key) {
  const json::value* value = args.if_contains(key);
  const json::string* text = value ? value->if_string() : nullptr;
  // A missing key and a value of another type both end up as empty text.
  return text ? std::string(*text) : std::string();
}

bool bool_arg(const json::object& args, std::string_view key) {
  const json::value* value = args.if_contains(key);
  const bool* flag = value ? value->if_bool() : nullptr;
  // An absent or non-boolean flag reads as false.
  return flag && *flag;
}

// A whole number as the interface sends it; below zero counts as zero.
std::optional<std::uint64_t> whole_arg(const json::object& args, std::string_view key) {
  const json::value* value = args.if_contains(key);
  // An absent number stays distinct from 0, so the called function can tell "not given" from
  // "zero".
  if (!value) return std::nullopt;
  if (const auto* u = value->if_uint64()) return *u;
  if (const auto* i = value->if_int64()) return *i > 0 ? static_cast<std::uint64_t>(*i) : 0;
  if (const auto* d = value->if_double()) {
    // Written as a negated comparison because NaN compares false with everything and must land
    // here too.
    if (!(*d > 0)) return 0;  // negative or NaN
    // The bound is 2^64. Casting a double that large to 64 bits is undefined, so such values,
    // infinity included, are capped first.
    if (*d >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    // The value now lies between 0 and 2^64, so 2.9 gives 2 and 0.4 gives 0.
    return static_cast<std::uint64_t>(std::floor(*d));
  }
  return std::nullopt;
}

// Keeps the order of the texts; no texts give an empty array, not null.
json::value text_list(const std::vector<std::string>& texts) {
  json::array list;
  for (const auto& text : texts) list.emplace_back(text);
  return list;
}

// Commands that answer nothing answer JSON null.
std::vector<HostCommand> build_commands() {
  using T = ArgType;
  return {
      {"get_config", {}, [](const json::object&) { return get_config(); }},
      {"set_config",
       {{"dataPath", T::Text}, {"backupPath", T::Text}},
       [](const json::object& args) {
         set_config(text_arg(args, "dataPath"), text_arg(args, "backupPath"));
         return json::value(nullptr);
       }},
      {"suggest_default_paths", {}, [](const json::object&) { return suggest_default_paths(); }},
      {"get_db_location", {}, [](const json::object&) { return json::value(get_db_location()); }},
      {"read_db_file", {}, [](const json::object&) { return json::value(read_db_file()); }},
      {"write_db_file",
       {{"data", T::Text}},
       [](const json::object& args) {
         write_db_file(text_arg(args, "data"));
         return json::value(nullptr);
       }},
      {"stat_db_file", {}, [](const json::object&) { return stat_db_file(); }},
      {"startup_cleanup", {}, [](const json::object&) { return startup_cleanup(); }},
      {"write_text_file",
       {{"path", T::Text}, {"content", T::Text}},
       [](const json::object& args) {
         write_text_file(text_arg(args, "path"), text_arg(args, "content"));
         return json::value(nullptr);
       }},
      {"write_binary_file",
       {{"path", T::Text}, {"base64Content", T::Text}},
       [](const json::object& args) {
         write_binary_file(text_arg(args, "path"), text_arg(args, "base64Content"));
         return json::value(nullptr);
       }},
      {"create_backup",
       {{"data", T::Text}, {"force", T::Bool, false}, {"throttleSeconds", T::WholeNumber, false}},
       [](const json::object& args) {
         const auto name = create_backup(text_arg(args, "data"), bool_arg(args, "force"),
                                         whole_arg(args, "throttleSeconds"));
         // Null tells the interface that the call succeeded without yielding a backup name.
         return name ? json::value(*name) : json::value(nullptr);
       }},
      {"list_backups", {}, [](const json::object&) { return text_list(list_backups()); }},
      {"restore_backup",
       {{"filename", T::Text}},
       [](const json::object& args) {
         return json::value(restore_backup(text_arg(args, "filename")));
       }},
  };
}

}  // namespace

const std::vector<HostCommand>& host_commands() {
  // Initialised once even when several threads ask first at the same time; the returned reference
  // stays valid until the program exits.
  static const std::vector<HostCommand> commands = build_commands();
  return commands;
}

}  // namespace roomvale::host
