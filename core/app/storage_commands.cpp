/*
 * Registers the commands that reach the host's storage functions: folder settings, the database
 * file, export files and backups. Each entry pairs a name and its argument list with a small
 * function that unpacks the JSON arguments, calls the host and turns the result into JSON. Entries
 * marked kCli are offered to the command line only; the others keep the registry's default. The
 * folder change alone makes a permission check of its own here.
 */
#include "core/app/storage_commands.hpp"

#include <boost/json/array.hpp>

#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "host/backup_store.hpp"
#include "host/db_file.hpp"
#include "host/storage_paths.hpp"

namespace roomvale::app {
namespace {

namespace json = boost::json;
using bridge::ArgType;
using bridge::kCli;
using bridge::text_arg;

// Keeps the order of the texts; an empty list becomes an empty JSON array, not null.
json::value text_list(const std::vector<std::string>& texts) {
  json::array list;
  for (const auto& text : texts) list.emplace_back(text);
  return list;
}

// What get_config answers as is_configured.
bool is_configured() { return !host::read_bootstrap_config().data_path.empty(); }

}  // namespace

// Commands that answer nothing answer JSON null.
void add_storage_commands(bridge::Registry& registry) {
  using namespace host;
  registry.add({.name = "get_config", .run = [](const json::object&) { return get_config(); }});
  // Choosing the storage folders is open on first run, before any user
  // exists; moving them later is an administrator's action.
  registry.add({.name = "set_config",
                .args = {{"dataPath", ArgType::Text}, {"backupPath", ArgType::Text}},
                .run = [](const json::object& args) {
                  // The configuration is read again on each call, so the open first run ends as
                  // soon as a data path is stored. The check stands before set_config so that a
                  // refused call leaves the folders as they were.
                  if (is_configured())
                    access::require_permission(access::permission::kManageSettings);
                  set_config(text_arg(args, "dataPath"), text_arg(args, "backupPath"));
                  return json::value(nullptr);
                }});
  registry.add({.name = "suggest_default_paths",
                .run = [](const json::object&) { return suggest_default_paths(); }});
  registry.add({.name = "get_db_location",
                .run = [](const json::object&) { return json::value(get_db_location()); }});
  registry.add({.name = "read_db_file", .offered = kCli, .run = [](const json::object&) {
                  return json::value(read_db_file());
                }});
  registry.add({.name = "write_db_file",
                .args = {{"data", ArgType::Text}},
                .offered = kCli,
                .run = [](const json::object& args) {
                  // The text is handed on as it came; only its being a text is checked here. The
                  // null answer carries no result, so a caller learns of a failure only through an
                  // exception.
                  write_db_file(text_arg(args, "data"));
                  return json::value(nullptr);
                }});
  registry.add({.name = "stat_db_file", .run = [](const json::object&) { return stat_db_file(); }});
  registry.add({.name = "startup_cleanup", .offered = kCli, .run = [](const json::object&) {
                  return startup_cleanup();
                }});
  registry.add({.name = "write_text_file",
                .args = {{"path", ArgType::Text}, {"content", ArgType::Text}},
                .offered = kCli,
                .run = [](const json::object& args) {
                  write_text_file(text_arg(args, "path"), text_arg(args, "content"));
                  return json::value(nullptr);
                }});
  registry.add({.name = "write_binary_file",
                .args = {{"path", ArgType::Text}, {"base64Content", ArgType::Text}},
                .offered = kCli,
                .run = [](const json::object& args) {
                  // The content travels as base64 because a JSON text cannot hold arbitrary bytes.
                  // It is passed on still encoded.
                  write_binary_file(text_arg(args, "path"), text_arg(args, "base64Content"));
                  return json::value(nullptr);
                }});
  // The false in an argument's entry marks it as one that may be left out.
  registry.add({.name = "create_backup",
                .args = {{"data", ArgType::Text},
                         {"force", ArgType::Bool, false},
                         {"throttleSeconds", ArgType::WholeNumber, false}},
                .offered = kCli,
                .run = [](const json::object& args) {
                  // Only data is required. A call with data alone passes force as false and
                  // throttleSeconds as no value, which stays distinct from a throttleSeconds of 0.
                  const auto name =
                      create_backup(text_arg(args, "data"),
                                    bridge::optional_bool_arg(args, "force").value_or(false),
                                    bridge::optional_whole_arg(args, "throttleSeconds"));
                  // A call that yields no backup name answers null, so a caller must be ready for
                  // null as well as a text.
                  return name ? json::value(*name) : json::value(nullptr);
                }});
  registry.add({.name = "list_backups", .offered = kCli, .run = [](const json::object&) {
                  return text_list(list_backups());
                }});
  registry.add({.name = "restore_backup",
                .args = {{"filename", ArgType::Text}},
                .offered = kCli,
                .run = [](const json::object& args) {
                  return json::value(restore_backup(text_arg(args, "filename")));
                }});
}

}  // namespace roomvale::app
