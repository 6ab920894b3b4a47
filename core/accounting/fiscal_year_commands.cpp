// Financial years: the admin console's "Fiscal Year" tab.
#include "core/access/permission_catalog.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/accounting/chart_rules.hpp"
#include "core/accounting/financial_years.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/financial_year.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace field = store::financial_year_field;
using access::permission::kManageSettings;
using bridge::ArgType;
using bridge::text_arg;
using store::record_list;

constexpr std::string_view kFieldsRequired = "Start date, end date and label are all required";
constexpr std::string_view kYearGone = "This financial year no longer exists";
constexpr std::string_view kActiveYear = "Cannot delete the active financial year";

// Empty text counts as blank too, since the search finds nothing in it.
bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Replaces the whole stored list, so callers must pass every year that is to remain. The callback
// moves both the list and the answer out of its captures, so it is good for a single run.
json::value save_years(store::DataStore& store, json::array years, json::value result) {
  return store.write([&](const json::object&) {
    json::object set;
    set.emplace(key::kFinancialYears, std::move(years));
    return store::DataStore::Change{std::move(set), std::move(result)};
  });
}

}  // namespace

// The handlers are kept by the registry after this call returns, so those that need the services
// capture them by copy. Commands that write carry kManageSettings; listing and label suggestion do
// not.
void add_fiscal_year_commands(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "fiscal_years_list", .run = [s](const json::object&) {
                  return json::value(record_list(s.store().document(), key::kFinancialYears));
                }});

  registry.add({.name = "fiscal_year_label",
                .args = {{"startDate", ArgType::Text}, {"endDate", ArgType::Text}},
                .run = [](const json::object& args) {
                  const auto label =
                      suggested_year_label(text_arg(args, "startDate"), text_arg(args, "endDate"));
                  // A null answer means no suggestion, which is the normal case while either date
                  // is still incomplete.
                  return label ? json::value(*label) : json::value(nullptr);
                }});

  registry.add(
      {.name = "fiscal_year_create",
       .args = {{"startDate", ArgType::Text}, {"endDate", ArgType::Text}, {"label", ArgType::Text}},
       .permission = kManageSettings,
       .run = [s](const json::object& args) {
         const std::string start = text_arg(args, "startDate");
         const std::string end = text_arg(args, "endDate");
         const std::string label = text_arg(args, "label");
         // Tested before the dates are read, so an empty field gets the message about required
         // fields rather than one about a bad date.
         if (is_blank(start) || is_blank(end) || is_blank(label)) refuse(kFieldsRequired);
         typed_calendar_date(start);  // refuses what is not a calendar day
         typed_calendar_date(end);
         // Both texts have passed the calendar check, so comparing them compares days. Equal dates
         // are refused as well.
         if (!(start < end)) refuse("A financial year must start before it ends");
         // A start of "2026-04-01" gives an id beginning "fy_2026_"; the generated part keeps two
         // years with the same start apart. The new year is not current until
         // fiscal_year_set_current picks it.
         json::object year{{field::kId, "fy_" + start.substr(0, 4) + "_" + IdSource::next()},
                           {field::kLabel, label},
                           {field::kStartDate, start},
                           {field::kEndDate, end},
                           {field::kIsCurrent, false}};
         auto& store = s.store();
         json::array years = record_list(store.document(), key::kFinancialYears);
         // Copied, not moved, because the same record is the command's answer below.
         years.push_back(year);
         return save_years(store, std::move(years), std::move(year));
       }});

  registry.add({.name = "fiscal_year_set_current",
                .args = {{"id", ArgType::Text}},
                .permission = kManageSettings,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  auto& store = s.store();
                  json::array years = record_list(store.document(), key::kFinancialYears);
                  // An unknown id would leave no year current.
                  if (!index_of_id(years, id)) refuse(kYearGone);
                  // Comparing each record's id sets the flag on the chosen year and clears it on
                  // the previous one in the same pass, so a single write saves both.
                  // insert_or_assign also adds the flag to a record that lacks it.
                  for (auto& entry : years) {
                    if (auto* year = entry.if_object()) {
                      year->insert_or_assign(field::kIsCurrent, store::record_id(*year) == id);
                    }
                  }
                  // The answer has to be copied before the list is moved into save_years.
                  json::value answer = years;
                  return save_years(store, std::move(years), std::move(answer));
                }});

  registry.add(
      {.name = "fiscal_year_delete",
       .args = {{"id", ArgType::Text}},
       .permission = kManageSettings,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "id");
         auto& store = s.store();
         json::array years = record_list(store.document(), key::kFinancialYears);
         const auto index = index_of_id(years, id);
         if (!index) refuse(kYearGone);
         // index_of_id matches only objects, so as_object cannot fail on this entry. The check
         // reads the stored flag, so another year has to be made current before this one can go.
         if (store::is_truthy(store::find_field(years[*index].as_object(), field::kIsCurrent))) {
           refuse(kActiveYear);
         }
         // Only the local copy shrinks here; the stored list changes when save_years writes it.
         // The answer is null.
         years.erase(years.begin() + static_cast<std::ptrdiff_t>(*index));
         return save_years(store, std::move(years), nullptr);
       }});
}

}  // namespace roomvale::accounting
