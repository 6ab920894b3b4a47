/*
 * Registers the commands that save the hotel's details, read and save the print configuration, and
 * prepare real or sample documents for printing. The handlers ask the services for the store when
 * they run, not when they are registered. Both saving commands need the settings permission and
 * answer with the record they stored. The preparing ones settle a description and a configuration,
 * then hand them to prepare_document with the hotel's current details.
 */
#include "core/documents/document_commands.hpp"

#include <string>

#include "core/access/access_commands.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/company_form.hpp"
#include "core/documents/prepared_document.hpp"
#include "core/documents/sample_documents.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/company_details.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/print_config.hpp"

namespace roomvale::documents {
namespace {

namespace json = boost::json;
using access::permission::kManageSettings;
using bridge::ArgType;
using bridge::text_arg;

// Read at each use, so a document always shows the details saved last.
std::optional<store::CompanyDetails> company_of(store::DataStore& store) {
  return store::company_details_from(store.read(store::key::kCompanyDetails));
}

// Handlers capture the services by value because the registry keeps them after this call has
// returned; a captured reference would dangle.
void add_settings_commands(bridge::Registry& registry, const PrintServices& s) {
  registry.add({.name = "company_details_save",
                .args = {{"name", ArgType::Text},
                         {"phone", ArgType::Text},
                         {"address", ArgType::Text},
                         {"gstn", ArgType::Text}},
                .permission = kManageSettings,
                .run = [s](const json::object& args) {
                  // Read before the write begins, so a missing field fails without touching the
                  // store.
                  const store::CompanyDetails details = company_details_arg(args);
                  json::object saved;
                  // The old record is taken from the document handed to the callback, so the new
                  // one builds on what is stored at that moment. The callback also fills the
                  // answer through a reference, so it has to run before write returns.
                  s.store().write([&](const json::object& current) {
                    // On the first save there is no record yet, and null serves as the base.
                    const json::value* stored = current.if_contains(store::key::kCompanyDetails);
                    saved = store::company_details_record(stored ? *stored : json::value(nullptr),
                                                          details);
                    json::object set;
                    set.emplace(store::key::kCompanyDetails, saved);
                    return store::DataStore::Change{std::move(set), nullptr};
                  });
                  return json::value(std::move(saved));
                }});
  // A stored value that is not a whole configuration reads as none, so the
  // tab starts from its defaults.
  registry.add(
      {.name = "print_config_get", .run = [s](const json::object&) {
         const auto config = store::print_config_from(s.store().read(store::key::kPrintConfig));
         return config ? json::value(store::print_config_record(*config)) : json::value(nullptr);
       }});
  registry.add({.name = "print_config_save",
                .args = {{"config", ArgType::Any}},
                .permission = kManageSettings,
                .run = [s](const json::object& args) {
                  // Parsed and then rebuilt instead of being saved as sent, so the store receives
                  // the form print_config_record writes. Input that does not parse is refused
                  // before anything is saved.
                  const auto config = store::print_config_from(args.at("config"));
                  if (!config) refuse("Invalid print configuration");
                  json::object record = store::print_config_record(*config);
                  s.store().save(store::key::kPrintConfig, record);
                  return json::value(std::move(record));
                }});
}

void add_template_commands(bridge::Registry& registry, const PrintServices& s) {
  registry.add({.name = "document_prepare",
                .args = {{"description", ArgType::Object},
                         {"defaultFormat", ArgType::Text},
                         {"printConfig", ArgType::Any}},
                .run = [s](const json::object& args) {
                  const DocumentDescription description = description_from(args.at("description"));
                  const store::PrintConfig config = effective_print_config(
                      args.at("printConfig"), text_arg(args, "defaultFormat"));
                  return json::value(prepare_document(description, config, company_of(s.store())));
                }});
  registry.add({.name = "document_sample",
                .args = {{"type", ArgType::Text}, {"printConfig", ArgType::Any}},
                .run = [s](const json::object& args) {
                  const std::string type = text_arg(args, "type");
                  // Worked out for restaurant types too, because a food order or tab statement
                  // still takes its paper format from here.
                  store::PrintConfig config =
                      effective_print_config(args.at("printConfig"), store::kFormatA4);
                  // Restaurant documents print with the built-in set, on the form's
                  // paper; the kitchen ticket is always on half A4.
                  if (type == document_type::kKot) {
                    config = builtin_print_config(store::kFormatHalfA4);
                  } else if (type == document_type::kFoodOrder ||
                             type == document_type::kTabStatement) {
                    config = builtin_print_config(config.format);
                  }
                  const auto company = company_of(s.store());
                  // The name is passed as a view into company, which therefore has to stay alive
                  // through this call. Without saved details the sample gets an empty name.
                  const DocumentDescription sample =
                      sample_description(type, company ? std::string_view(company->name) : "");
                  return json::value(prepare_document(sample, config, company));
                }});
}

}  // namespace

// Takes the services from the caller, so the commands can run on a store other than the process's
// own.
void add_print_commands(bridge::Registry& registry, PrintServices services) {
  add_settings_commands(registry, services);
  add_template_commands(registry, services);
}

// Passes the address of the store function without calling it, so registering the commands does
// not itself reach for the store.
void add_print_commands(bridge::Registry& registry) {
  add_print_commands(registry, PrintServices{&store::app_data_store});
}

}  // namespace roomvale::documents
