/*
 * Registers the start-up, company and backup commands and joins them to the store, the sign-in and
 * the audit log. Each handler reads its arguments, calls the store or a rule function and turns
 * the outcome into JSON, with null standing for "nothing". Some commands name a fixed permission
 * at registration. Reloading and saving the company identity check theirs inside the handler,
 * because the need depends on what has happened or been stored before.
 */
#include "core/startup/startup_commands.hpp"

#include <boost/json/array.hpp>
#include <memory>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/access/permission_check.hpp"
#include "core/bridge/command_args.hpp"
#include "core/documents/company_form.hpp"
#include "core/startup/backup_settings.hpp"
#include "core/startup/company_identity.hpp"
#include "core/startup/daily_backup.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/document_keys.hpp"

namespace roomvale::startup {
namespace {

namespace json = boost::json;
using access::permission::kManageSettings;
using access::permission::kViewAdmin;
using bridge::ArgSpec;
using bridge::ArgType;
using bridge::text_arg;

// The reason is null while the store is writable, so `readOnly` and `readOnlyReason` agree.
json::value store_state(const store::DataStore& store) {
  const auto& reason = store.read_only_reason();
  return json::object{{"readOnly", reason.has_value()},
                      {"readOnlyReason", reason ? json::value(*reason) : json::value(nullptr)}};
}

// A fresh data folder is first written with the plain default document, which
// holds no account yet; the next load normalises it and creates the first
// one. The window loads once at start-up, so it takes that next load at once
// rather than leaving an installation nobody can sign in to until a restart.
template <typename Load>
void load_for_sign_in(store::DataStore& store, Load load) {
  load(store);
  // A read-only store is left as the first load made it, without the second load.
  if (store.read_only_reason()) return;
  const auto users = store.read(store::key::kUsers);
  // Reached with accounts present, this does nothing; with a missing, malformed or empty user list
  // it loads once more, and no further.
  if (!users.is_array() || users.get_array().empty()) store.reload();
}

// Reloading is open to the first-run storage screen until a load has
// succeeded once; from then on it is an administrator's action.
struct LoadHistory {
  bool loaded_once = false;
};

void add_store_commands(bridge::Registry& registry, const StartupServices& s) {
  // Shared by both handlers below, so a load through either one counts for the other. A plain
  // captured bool would give each its own copy.
  auto history = std::make_shared<LoadHistory>();
  registry.add({.name = "store_initialize", .run = [s, history](const json::object&) {
                  load_for_sign_in(s.store(), [](store::DataStore& d) { d.initialize(); });
                  // Set after the load returns; a load that throws leaves the flag as it was, so
                  // the storage screen can still retry through store_reload.
                  history->loaded_once = true;
                  return store_state(s.store());
                }});
  registry.add({.name = "store_reload", .run = [s, history](const json::object&) {
                  // Checked at each call, since the same command is open before the first
                  // successful load and restricted after it. A fixed `.permission` could not
                  // express that.
                  if (history->loaded_once)
                    access::require_permission(s.sign_in(), kManageSettings);
                  load_for_sign_in(s.store(), [](store::DataStore& d) { d.reload(); });
                  history->loaded_once = true;
                  return store_state(s.store());
                }});
  registry.add({.name = "store_recovery_info", .run = [s](const json::object&) {
                  const auto notice = s.store().take_recovery_notice();
                  return notice
                             ? json::value(json::object{{"recovered", true}, {"message", *notice}})
                             : json::value(nullptr);
                }});
}

// Reading gives null until the stored record counts as filled in, which lets the window tell a new
// installation from one already named.
void add_company_commands(bridge::Registry& registry, const StartupServices& s) {
  registry.add({.name = "company_details_get", .run = [s](const json::object&) {
                  json::value stored = s.store().read(store::key::kCompanyDetails);
                  return store::has_company_details(stored) ? stored : json::value(nullptr);
                }});
  registry.add({.name = "company_identity_save",
                .args = {{"name", ArgType::Text},
                         {"phone", ArgType::Text},
                         {"address", ArgType::Text},
                         {"gstn", ArgType::Text}},
                .run = [s](const json::object& args) {
                  const store::CompanyDetails typed = documents::company_details_arg(args);
                  json::object saved;
                  // The permission test and the merge both use the document handed to this write,
                  // so they judge the same record that is replaced. A refusal throws out of the
                  // callback before a change is returned.
                  s.store().write([&](const json::object& current) {
                    const json::value* stored = current.if_contains(store::key::kCompanyDetails);
                    const json::value existing = stored ? *stored : json::value(nullptr);
                    // The first identity is set before anyone can sign in.
                    if (store::has_company_details(existing))
                      access::require_permission(s.sign_in(), kManageSettings);
                    // Kept outside the callback as well, so that the answer is the record as
                    // stored.
                    saved = saved_company_details(existing, typed);
                    json::object set;
                    set.emplace(store::key::kCompanyDetails, saved);
                    return store::DataStore::Change{std::move(set), nullptr};
                  });
                  return json::value(std::move(saved));
                }});
}

// The settings commands pass through the rules of the settings record; the others hand the work to
// the store and translate its answer.
void add_backup_commands(bridge::Registry& registry, const StartupServices& s) {
  registry.add({.name = "backup_settings_get", .run = [s](const json::object&) {
                  return json::value(settings_view(s.store().read(store::key::kBackupSettings)));
                }});
  registry.add({.name = "backup_settings_save",
                .args = {{"intervalMinutes", ArgType::Number}, {"dailyTime", ArgType::Text}},
                .permission = kManageSettings,
                .run = [s](const json::object& args) {
                  const double interval = bridge::number_arg(args, "intervalMinutes");
                  const std::string daily = text_arg(args, "dailyTime");
                  json::object saved;
                  s.store().write([&](const json::object& current) {
                    const json::value* stored = current.if_contains(store::key::kBackupSettings);
                    // Built from the record in the current document, so that the last backup date
                    // and unknown fields carry over. An interval or time that is refused throws
                    // here, and no change is returned.
                    saved =
                        saved_settings(stored ? *stored : json::value(nullptr), interval, daily);
                    json::object set;
                    set.emplace(store::key::kBackupSettings, saved);
                    return store::DataStore::Change{std::move(set), nullptr};
                  });
                  // Logged after the write, so a refused or failed save leaves no entry saying
                  // that the settings were updated.
                  s.audit().system("update", settings_audit_summary(saved),
                                   {.metadata = settings_audit_metadata(saved)});
                  // The answer goes through the same view as backup_settings_get, so the window
                  // gets the same three fields from both.
                  return json::value(settings_view(saved));
                }});
  registry.add({.name = "backups_list", .permission = kViewAdmin, .run = [s](const json::object&) {
                  json::array names;
                  for (auto& name : s.store().list_backups()) names.emplace_back(name);
                  return json::value(std::move(names));
                }});
  registry.add({.name = "backup_create_manual",
                .permission = kManageSettings,
                .run = [s](const json::object&) {
                  const auto name = s.store().create_manual_backup();
                  // The store may answer without a file name; the caller then gets null rather
                  // than an error.
                  return name ? json::value(*name) : json::value(nullptr);
                }});
  registry.add({.name = "backup_restore",
                .args = {{"filename", ArgType::Text}},
                .permission = kManageSettings,
                .run = [s](const json::object& args) {
                  s.store().restore_backup(text_arg(args, "filename"));
                  return json::value(nullptr);
                }});
  registry.add({.name = "backup_daily_check", .run = [s](const json::object&) {
                  // A failed check also answers `ran` false and a null date, the same as one that
                  // was not due, because the exception has already been caught and written to the
                  // console.
                  const DailyCheck check = run_daily_backup_check(s.store());
                  return json::value(json::object{
                      {"ran", check.ran},
                      {"date", check.date ? json::value(*check.date) : json::value(nullptr)}});
                }});
}

}  // namespace

// `services` ends with this call, but each handler holds its own copy of the accessors, so they
// stay usable for as long as the registry keeps the handlers.
void add_startup_commands(bridge::Registry& registry, StartupServices services) {
  add_store_commands(registry, services);
  add_company_commands(registry, services);
  add_backup_commands(registry, services);
}

void add_startup_commands(bridge::Registry& registry) {
  // Functions are passed here, not their results, so registering builds no service. The lambda's
  // written return type matters: without it the reference would be dropped and a copy deduced.
  add_startup_commands(registry, StartupServices{&store::app_data_store, &store::app_audit_logger,
                                                 []() -> const access::SignInService& {
                                                   return access::app_sign_in();
                                                 }});
}

}  // namespace roomvale::startup
