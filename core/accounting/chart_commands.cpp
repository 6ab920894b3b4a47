// Ledger groups and ledgers: the "Ledgers" and "Master Settings" views.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "core/access/permission_catalog.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/accounting/chart_rules.hpp"
#include "core/accounting/ledger_balance.hpp"
#include "core/accounting/name_order.hpp"
#include "core/accounting/posting_index.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/store/derived_cache.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace field = store::ledger_field;
using access::permission::kEditFinance;
using access::permission::kViewFinance;
using bridge::ArgType;
using bridge::optional_text_arg;
using bridge::text_arg;
using store::record_list;

constexpr std::string_view kGroupNameRequired = "Group name is required";
constexpr std::string_view kLedgerNameRequired = "Ledger name is required";
// Names the values is_nature accepts; the two have to change together.
constexpr std::string_view kUnknownNature =
    "Accounting nature must be Asset, Liability, Income, Expense or Equity";
constexpr std::string_view kUnknownGroup = "Please select an existing parent group";
// Also the answer to a figure that is not a number or is infinite, hence the wording.
constexpr std::string_view kNegativeOpening = "Opening balance must be a number of 0 or more";
constexpr std::string_view kGroupGone = "This group no longer exists";
constexpr std::string_view kLedgerGone = "This ledger no longer exists";

// Null tells the view that deletion is open; a text is the reason it is not.
json::value refusal_value(const std::optional<std::string_view>& refusal) {
  return refusal ? json::value(*refusal) : json::value(nullptr);
}

// Replaces the whole list stored under `key` and ignores the document passed to the callback. The
// caller must therefore have built `list` from the current document, with no other write in
// between. The callback moves `list` and `result` out, so it can run only once.
json::value one_change(store::DataStore& store, std::string_view key, json::array list,
                       json::value result) {
  return store.write([&](const json::object&) {
    json::object set;
    set.emplace(key, std::move(list));
    return store::DataStore::Change{std::move(set), std::move(result)};
  });
}

// Ledgers are counted once for all groups instead of once per group.
json::array groups_view(const json::object& document) {
  const auto counts = ledgers_per_group(record_list(document, key::kLedgers));
  json::array rows;
  for (const auto& entry : record_list(document, key::kLedgerGroups)) {
    const auto* group = entry.if_object();
    if (group == nullptr) continue;
    const std::string id = store::record_id(*group);
    const auto count = counts.find(id);
    // A group that no ledger names has no entry in the counts and so shows 0.
    const std::size_t ledger_count = count == counts.end() ? 0 : count->second;
    // The refusal comes from the same rule that ledger_group_delete applies, so the view does not
    // offer a deletion the command would reject for its ledger count.
    rows.push_back(
        json::object{{"id", id},
                     {"name", store::text_or_empty(*group, field::kName)},
                     {"nature", store::text_or_empty(*group, field::kNature)},
                     {"ledgerCount", ledger_count},
                     {"deleteRefusal", refusal_value(group_delete_refusal(ledger_count))}});
  }
  return rows;
}

// An empty search is found at position 0 of any name, so it lets every ledger through.
bool name_contains(std::string_view name, std::string_view search) {
  return store::lower_ascii(name).find(store::lower_ascii(search)) != std::string::npos;
}

// `postings` must be the index of this document's posting list. The search narrows only the rows:
// balances are worked out from the full chart and do not change with it.
json::array ledgers_view(const json::object& document, const PostingIndex& postings,
                         std::string_view year_id, std::string_view search) {
  const Chart chart(document);
  const LedgerBalances balances(chart, postings,
                                year_range(record_list(document, key::kFinancialYears), year_id));

  // Pointers are sorted instead of records, which spares copying them. They stay valid because the
  // document is not written to while the rows are built.
  std::vector<const json::object*> shown;
  for (const auto& entry : chart.ledgers()) {
    const auto* ledger = entry.if_object();
    if (ledger == nullptr) continue;
    if (!name_contains(store::text_or_empty(*ledger, field::kName), search)) continue;
    shown.push_back(ledger);
  }
  // Stable, so ledgers whose names compare equal keep their stored order and do not swap places
  // between calls.
  std::stable_sort(shown.begin(), shown.end(), [](const json::object* a, const json::object* b) {
    return name_before(store::text_or_empty(*a, field::kName),
                       store::text_or_empty(*b, field::kName));
  });

  json::array rows;
  rows.reserve(shown.size());
  for (const auto* ledger : shown) {
    const std::string id = store::record_id(*ledger);
    const auto* group = chart.group_of(*ledger);
    // When the group cannot be found the name shows as a dash while the nature still reads Asset.
    // The delete refusal asks about postings without regard to the year, so a ledger with no
    // movement in the year shown can still be refused.
    rows.push_back(json::object{
        {"id", id},
        {"name", store::text_or_empty(*ledger, field::kName)},
        {"groupId", store::text_or_empty(*ledger, field::kGroupId)},
        {"groupName", group ? store::text_or_empty(*group, field::kName) : std::string("—")},
        {"nature", chart.nature_of(*ledger)},
        {"openingBalance", store::number_value(store::opening_balance(*ledger))},
        {"balance", balance_json(balances.of(id))},
        {"deleteRefusal", refusal_value(ledger_delete_refusal(id, postings.posted_directly(id)))}});
  }
  return rows;
}

// An empty id is refused before the search, so it cannot match a stored group that has an empty id
// itself. Without this check a ledger could point at no group, and the chart would then treat it
// as an Asset.
void require_group(const json::object& document, std::string_view group_id) {
  if (group_id.empty() || !index_of_id(record_list(document, key::kLedgerGroups), group_id)) {
    refuse(kUnknownGroup);
  }
}

// Each command captures the services by value, because it runs long after this reference has gone.
// The store is asked for only inside `run`, which keeps registration from building it.
void add_group_commands(bridge::Registry& registry, const AccountingServices& s) {
  registry.add(
      {.name = "ledger_groups_list", .permission = kViewFinance, .run = [s](const json::object&) {
         return json::value(groups_view(s.store().document()));
       }});

  registry.add({.name = "ledger_group_create",
                .args = {{"name", ArgType::Text}, {"nature", ArgType::Text}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  // Name and nature are checked before the store is asked for, so a bad argument
                  // is refused without touching it.
                  std::string name = chart_name(text_arg(args, "name"), kGroupNameRequired);
                  const std::string nature = text_arg(args, "nature");
                  if (!is_nature(nature)) refuse(kUnknownNature);
                  auto& store = s.store();
                  json::object group = new_ledger_group(std::move(name), nature);
                  // Works on a copy of the list; the document changes only through the write in
                  // one_change.
                  json::array groups = record_list(store.document(), key::kLedgerGroups);
                  // Adds a copy, so `group` itself can still be moved into the answer below.
                  groups.push_back(group);
                  return one_change(store, key::kLedgerGroups, std::move(groups), std::move(group));
                }});

  registry.add({.name = "ledger_group_delete",
                .args = {{"id", ArgType::Text}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  auto& store = s.store();
                  const auto& document = store.document();
                  json::array groups = record_list(document, key::kLedgerGroups);
                  // The position is found in the copy that is erased from below, so it fits that
                  // list.
                  const auto index = index_of_id(groups, id);
                  if (!index) refuse(kGroupGone);
                  // Counts again at the time of deletion, since ledgers may have been added to the
                  // group after the view was drawn.
                  const auto counts = ledgers_per_group(record_list(document, key::kLedgers));
                  const auto count = counts.find(id);
                  if (const auto refusal =
                          group_delete_refusal(count == counts.end() ? 0 : count->second)) {
                    refuse(*refusal);
                  }
                  groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(*index));
                  return one_change(store, key::kLedgerGroups, std::move(groups), nullptr);
                }});
}

void add_ledger_commands(bridge::Registry& registry, const AccountingServices& s) {
  registry.add({.name = "ledgers_list",
                .args = {{"yearId", ArgType::Text}, {"search", ArgType::Text}},
                .permission = kViewFinance,
                .run = [s](const json::object& args) {
                  auto& store = s.store();
                  // Index and document come from the same store with no write between them, so the
                  // index's positions match the posting list.
                  const auto& read = posting_index(store);
                  return json::value(ledgers_view(store.document(), read, text_arg(args, "yearId"),
                                                  text_arg(args, "search")));
                }});

  registry.add(
      {.name = "ledger_balance",
       .args = {{"ledgerId", ArgType::Text}, {"yearId", ArgType::Text}},
       .permission = kViewFinance,
       .run = [s](const json::object& args) {
         auto& store = s.store();
         const auto& read = posting_index(store);
         const auto& document = store.document();
         const Chart chart(document);
         // Takes the same route as ledgers_list, so a ledger shows the same balance in both for
         // the same year.
         const LedgerBalances balances(
             chart, read,
             year_range(record_list(document, key::kFinancialYears), text_arg(args, "yearId")));
         return json::value(balance_json(balances.of(text_arg(args, "ledgerId"))));
       }});

  registry.add({.name = "ledger_create",
                .args = {{"name", ArgType::Text},
                         {"groupId", ArgType::Text},
                         {"openingBalance", ArgType::Number}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  std::string name = chart_name(text_arg(args, "name"), kLedgerNameRequired);
                  const std::string group_id = text_arg(args, "groupId");
                  const double opening = bridge::number_arg(args, "openingBalance");
                  // Written as a negated ">=" so that NaN is refused too: comparisons with NaN are
                  // false, and "opening < 0" would let it pass. The second test catches positive
                  // infinity.
                  if (!(opening >= 0) || !std::isfinite(opening)) refuse(kNegativeOpening);
                  limits::require_within(opening, limits::kAmount);
                  auto& store = s.store();
                  // Has to precede the write: a ledger stored under an unknown group would count
                  // as an Asset.
                  require_group(store.document(), group_id);
                  json::object ledger = new_ledger(std::move(name), group_id, opening);
                  json::array ledgers = record_list(store.document(), key::kLedgers);
                  ledgers.push_back(ledger);
                  return one_change(store, key::kLedgers, std::move(ledgers), std::move(ledger));
                }});

  // The opening balance is not among the arguments and stays as stored. A move to another group
  // can change the ledger's nature, and with it the side of the balance sheet it counts on: from
  // an Asset group to a Liability group it leaves the assets for the liabilities.
  registry.add(
      {.name = "ledger_update",
       .args = {{"id", ArgType::Text}, {"name", ArgType::Text}, {"groupId", ArgType::Text}},
       .permission = kEditFinance,
       .run = [s](const json::object& args) {
         std::string name = chart_name(text_arg(args, "name"), kLedgerNameRequired);
         const std::string group_id = text_arg(args, "groupId");
         auto& store = s.store();
         require_group(store.document(), group_id);
         json::array ledgers = record_list(store.document(), key::kLedgers);
         const auto index = index_of_id(ledgers, text_arg(args, "id"));
         if (!index) refuse(kLedgerGone);
         auto& ledger = ledgers[*index].as_object();
         // Assigning the two fields in place keeps the record's other fields, which a record built
         // anew would lose.
         ledger.insert_or_assign(field::kName, std::move(name));
         ledger.insert_or_assign(field::kGroupId, group_id);
         // `ledger` refers into `ledgers`, so the answer is copied before the list is moved away.
         json::value updated = ledger;
         return one_change(store, key::kLedgers, std::move(ledgers), std::move(updated));
       }});

  // The passkey is declared as not required, and whether it is needed is settled by
  // require_if_locked.
  registry.add({.name = "ledger_delete",
                .args = {{"id", ArgType::Text}, {"passkey", ArgType::Text, false}},
                .permission = kEditFinance,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  auto& store = s.store();
                  // Asks about postings of any year, since a ledger that older postings name must
                  // not vanish either.
                  const bool posted = posting_index(store).posted_directly(id);
                  json::array ledgers = record_list(store.document(), key::kLedgers);
                  const auto index = index_of_id(ledgers, id);
                  if (!index) refuse(kLedgerGone);
                  if (const auto refusal = ledger_delete_refusal(id, posted)) refuse(*refusal);
                  // Comes after the other checks, so no passkey is judged for a ledger that is
                  // gone or cannot be deleted, and before the write, so a wrong one leaves the
                  // ledger in place.
                  s.passkey().require_if_locked(optional_text_arg(args, "passkey"),
                                                std::string(kWrongPasskey));
                  ledgers.erase(ledgers.begin() + static_cast<std::ptrdiff_t>(*index));
                  return one_change(store, key::kLedgers, std::move(ledgers), nullptr);
                }});
}

}  // namespace

// The commands keep their own copies of `services`, so the caller's object need not outlive this
// call.
void add_chart_commands(bridge::Registry& registry, const AccountingServices& services) {
  add_group_commands(registry, services);
  add_ledger_commands(registry, services);
}

}  // namespace roomvale::accounting
