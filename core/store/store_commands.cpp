/*
 * Registers the store's operations as named commands, each a small adapter that takes its
 * arguments from a JSON object, calls the store and turns the result into JSON. The data commands
 * reach their store through a callable, which lets one set of adapters serve both the process's
 * store and one handed in by the caller. Preference commands use the preferences at their default
 * location instead, behind a check on the key. The adapters catch nothing, so an error thrown by
 * the store passes on to whoever runs the command.
 */
#include "core/store/store_commands.hpp"

#include <boost/json/array.hpp>
#include <functional>

#include "core/bridge/command_args.hpp"
#include "core/store/app_store.hpp"
#include "core/store/audit_commands.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;
using bridge::ArgSpec;
using bridge::ArgType;
using bridge::CommandSpec;
using bridge::text_arg;

// Shared by both draw commands, so that they answer in one shape, for instance serial 42 with
// number "260305-HSBP-0042".
json::value drawn(const DrawnNumber& number) {
  return json::object{{"serial", number_value(number.serial)}, {"number", number.number}};
}

// `store` names the store at each call, so that the process's store is only
// built when a command first needs it.
void add_data_commands(bridge::Registry& registry, const std::function<DataStore&()>& store) {
  // Each handler captures its own copy of `store`. Capturing by reference would dangle, as the
  // callable passed in is a temporary that ends with the registration while the handlers live on
  // in the registry.
  registry.add({.name = "db_initialize",
                .offered = bridge::kCli,
                .run = [store](const json::object&) { return json::value(store().initialize()); }});
  registry.add({.name = "db_reload", .offered = bridge::kCli, .run = [store](const json::object&) {
                  return json::value(store().reload());
                }});
  registry.add(
      {.name = "db_get",
       .args = {{"key", ArgType::Text}},
       .offered = bridge::kCli,
       .run = [store](const json::object& args) { return store().read(text_arg(args, "key")); }});
  registry.add({.name = "db_save",
                .args = {{"key", ArgType::Text}, {"value", ArgType::Any}},
                .offered = bridge::kCli,
                .run = [store](const json::object& args) {
                  const auto name = text_arg(args, "key");
                  // The booking counter goes through its own setter here too, so a generic save of
                  // that key takes the same path as db_set_booking_counter. The answer is null in
                  // both cases; only the dedicated command reports the value the setter returns.
                  if (name == key::kBookingCounter) {
                    store().set_booking_counter(args.at("value"));
                  } else {
                    store().save(name, args.at("value"));
                  }
                  return json::value(nullptr);
                }});
  registry.add({.name = "db_batch_update",
                .args = {{"values", ArgType::Object}},
                .offered = bridge::kCli,
                .run = [store](const json::object& args) {
                  // The whole set of values is handed over in one call rather than key by key
                  // through db_save, so the special case for the booking counter above is not
                  // applied here.
                  store().batch_update(bridge::object_arg(args, "values"));
                  return json::value(nullptr);
                }});
  registry.add(
      {.name = "db_next_booking_number",
       .offered = bridge::kCli,
       .run = [store](const json::object&) { return drawn(store().draw_booking_number()); }});
  registry.add(
      {.name = "db_next_restaurant_number",
       .offered = bridge::kCli,
       .run = [store](const json::object&) { return drawn(store().draw_restaurant_number()); }});
  registry.add({.name = "db_set_booking_counter",
                .args = {{"value", ArgType::Any}},
                .offered = bridge::kCli,
                .run = [store](const json::object& args) {
                  // Answers what the setter returned, not the argument, so a caller should go by
                  // the answer for the value.
                  return number_value(store().set_booking_counter(args.at("value")));
                }});
  registry.add({.name = "db_append_audit_log",
                .args = {{"entry", ArgType::Object}},
                .offered = bridge::kCli,
                .run = [store](const json::object& args) {
                  return json::value(store().append_audit_log(bridge::object_arg(args, "entry")));
                }});
  registry.add(
      {.name = "db_list_backups", .offered = bridge::kCli, .run = [store](const json::object&) {
         json::array names;
         for (auto& name : store().list_backups()) names.emplace_back(name);
         return json::value(std::move(names));
       }});
  registry.add({.name = "db_create_manual_backup",
                .offered = bridge::kCli,
                .run = [store](const json::object&) {
                  const auto name = store().create_manual_backup();
                  // Null tells the caller that no backup name came back; otherwise the answer is
                  // the name as text.
                  return name ? json::value(*name) : json::value(nullptr);
                }});
  registry.add({.name = "db_restore_backup",
                .args = {{"filename", ArgType::Text}},
                .offered = bridge::kCli,
                .run = [store](const json::object& args) {
                  store().restore_backup(text_arg(args, "filename"));
                  return json::value(nullptr);
                }});
  registry.add(
      {.name = "db_read_only_state", .offered = bridge::kCli, .run = [store](const json::object&) {
         const auto& reason = store().read_only_reason();
         // Null means no read-only reason is set. Otherwise the reason stands in an object, so
         // callers test for null first and then read `reason`.
         return reason ? json::value(json::object{{"reason", *reason}}) : json::value(nullptr);
       }});
  registry.add(
      {.name = "db_recovery_info", .offered = bridge::kCli, .run = [store](const json::object&) {
         const auto notice = store().take_recovery_notice();
         // Without a notice the answer is null rather than an object with `recovered` set to
         // false.
         return notice ? json::value(json::object{{"recovered", true}, {"message", *notice}})
                       : json::value(nullptr);
       }});
}

// The views' own keys only; the session, the messaging settings and the
// passkey stay in the core.
std::string interface_pref_key(const json::object& args) {
  auto key = text_arg(args, "key");
  // The key is tested before it is returned, and each prefs command obtains its key through this
  // function, so a refused key never reaches a read, write or removal. The refusal names the key.
  if (!is_interface_pref(key)) {
    throw CommandError(ErrorKind::Denied, "This setting is not available to the interface: " + key);
  }
  return key;
}

// These specs set no `offered`, unlike the data commands, and so keep the default of CommandSpec.
// Adding kCli here as above would change who can call them.
void add_prefs_commands(bridge::Registry& registry) {
  registry.add(
      {.name = "prefs_get", .args = {{"key", ArgType::Text}}, .run = [](const json::object& args) {
         const auto value = PrefsStore::at_default_location().get(interface_pref_key(args));
         // A preference that is not stored answers null, which keeps it distinct from one stored
         // as empty text.
         return value ? json::value(*value) : json::value(nullptr);
       }});
  registry.add({.name = "prefs_set",
                .args = {{"key", ArgType::Text}, {"value", ArgType::Text}},
                .run = [](const json::object& args) {
                  // Checked in a statement of its own, ahead of opening the preferences and
                  // reading the value.
                  const auto key = interface_pref_key(args);
                  PrefsStore::at_default_location().set(key, text_arg(args, "value"));
                  return json::value(nullptr);
                }});
  registry.add({.name = "prefs_remove",
                .args = {{"key", ArgType::Text}},
                .run = [](const json::object& args) {
                  PrefsStore::at_default_location().remove(interface_pref_key(args));
                  return json::value(nullptr);
                }});
}

}  // namespace

void add_store_commands(bridge::Registry& registry, DataStore& store) {
  // The lambda holds a reference, so `store` must outlive the registry's use of these commands.
  add_data_commands(registry, [&store]() -> DataStore& { return store; });
  // `store` plays no part here: even with a store handed in, these commands work on the
  // preferences at the default location.
  add_prefs_commands(registry);
  add_audit_commands(registry, [&store]() -> DataStore& { return store; });
}

void add_store_commands(bridge::Registry& registry) {
  // Passes the function itself, not its result, so registering does not build the process's store;
  // the first handler that calls it does.
  add_data_commands(registry, &app_data_store);
  add_prefs_commands(registry);
  add_audit_commands(registry, &app_data_store);
}

}  // namespace roomvale::store
