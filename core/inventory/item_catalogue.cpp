/*
 * Builds, edits and removes stock items and godowns as JSON records, working on whole lists that
 * the caller passes in. Adding and editing share one check and one field writer, so both put the
 * same details on an item; adding also finds or makes a ledger and writes the opening log.
 * Functions given only const lists answer new values, while removals and godown saves change the
 * caller's lists in place once the checks have passed. A single removal also clears purchase lines
 * and an unused ledger; the bulk one touches items and logs alone.
 */
#include "core/inventory/item_catalogue.hpp"

#include <algorithm>
#include <set>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/common/value_limits.hpp"
#include "core/inventory/godown.hpp"
#include "core/inventory/movement_date.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_log.hpp"
#include "core/inventory/stock_postings.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::inventory {

namespace json = boost::json;

namespace {

constexpr double kDefaultThreshold = 5;

// The name is trimmed for this test only; put_details stores it as given.
void check_details(const ItemDetails& details) {
  if (trimmed(details.name).empty()) refuse("Item name is required");
  if (details.item_type != store::kConsumable && details.item_type != store::kNonConsumable)
    refuse("Item type must be consumable or non_consumable");
  if (details.asset_nature != "Current Asset" && details.asset_nature != "Fixed Asset")
    refuse("Asset nature must be Current Asset or Fixed Asset");
}

// The limit check comes before the first write, so a refused threshold leaves the record as it
// was.
void put_details(json::object& item, const ItemDetails& details, double min_threshold) {
  limits::require_within(min_threshold, limits::kQuantity);
  item[item_field::kName] = details.name;
  item[item_field::kCategory] = details.category;
  item[item_field::kUnit] = details.unit;
  item[item_field::kMinThreshold] = store::number_value(min_threshold);
  item[item_field::kAssetType] = details.asset_nature;
  item[item_field::kItemType] = details.item_type;
}

// Names must match exactly, case and spaces included, and the first match wins.
std::optional<std::string> find_id_by_name(const json::array& records, std::string_view name) {
  for (const auto& entry : records) {
    const auto* record = entry.if_object();
    if (record != nullptr && store::text_or_empty(*record, "name") == name)
      return store::record_id(*record);
  }
  return std::nullopt;
}

// Another item or a posting still names the ledger.
bool ledger_in_use(const Lists& lists, const std::string& ledger_id) {
  for (const auto& entry : lists.items) {
    const auto* item = entry.if_object();
    if (item != nullptr && item_ledger(*item) == ledger_id) return true;
  }
  for (const auto& entry : lists.transactions) {
    const auto* line = entry.if_object();
    if (line != nullptr &&
        store::text_or_empty(*line, store::transaction_field::kLedgerId) == ledger_id)
      return true;
  }
  return false;
}

// Entries that are not objects stay in the result, as there is nothing to test them on. The
// predicate runs once per object in list order, which bulk_remove relies on to collect what it
// drops.
template <typename Keep>
json::array kept(const json::array& list, Keep keep) {
  json::array out;
  out.reserve(list.size());
  for (const auto& entry : list) {
    const auto* record = entry.if_object();
    if (record == nullptr || keep(*record)) out.push_back(entry);
  }
  return out;
}

json::array without_logs_of(const json::array& logs, const std::set<std::string>& item_ids) {
  return kept(logs, [&](const json::object& log) {
    return item_ids.count(store::text_or_empty(log, log_field::kItemId)) == 0;
  });
}

// Negative or unreadable text becomes 0 before the limit is checked: "-3" gives 0, "12" gives 12.
double threshold_text(const std::string& text) {
  const auto number = store::read_number_text(text);
  const double threshold = number && *number > 0 ? *number : 0;
  limits::require_within(threshold, limits::kQuantity);
  return threshold;
}

}  // namespace

// Refuses instead of answering an end index, so callers can use the result without a check of
// their own.
std::size_t item_index(const json::array& items, const std::string& id) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto* item = items[i].if_object();
    if (item != nullptr && store::record_id(*item) == id) return i;
  }
  refuse("Item not found");
}

// The reference points into the list passed in and must not be used after that list changes.
const json::object& item_of(const json::array& items, const std::string& id) {
  return items[item_index(items, id)].get_object();
}

AddedItem make_item(const NewItem& entry, const json::array& ledgers,
                    const json::array& ledger_groups, const json::array& godowns) {
  check_details(entry.details);
  const double s = entry.opening_stock, p = entry.price;
  // The negated comparison also refuses NaN, which `s < 0` would let through.
  if (!(s >= 0)) refuse("Enter a valid quantity");
  if (!(p >= 0)) refuse("Enter a valid price");
  limits::require_within(s, limits::kQuantity);
  limits::require_within(p, limits::kAmount);
  // Two figures that each pass their limit can still multiply to an amount beyond it.
  limits::require_within(s * p, limits::kAmount);
  const std::string date = movement_date(entry.opening_day);

  AddedItem added{{}, std::nullopt, std::nullopt};
  std::string ledger_id;
  // A ledger that already bears the item's name is reused, its opening balance unchanged.
  // Otherwise one is made in the group that fits the asset nature; when that group is absent too,
  // the ledger id stays empty and no ledger list is answered.
  if (auto existing = find_id_by_name(ledgers, entry.details.name)) {
    ledger_id = *existing;
  } else if (auto group = find_id_by_name(ledger_groups, entry.details.asset_nature == "Fixed Asset"
                                                             ? "Fixed Assets"
                                                             : "Stock-in-hand")) {
    // The list is copied only on this path, so a filled `ledgers` tells the caller that there is a
    // new list to store. The opening balance is stock times price: 10 units at 25 give 250.
    ledger_id = IdSource::next() + "_ledger";
    added.ledgers = ledgers;
    added.ledgers->push_back(
        json::object{{store::ledger_field::kId, ledger_id},
                     {store::ledger_field::kName, entry.details.name},
                     {store::ledger_field::kGroupId, *group},
                     {store::ledger_field::kOpeningBalance, store::number_value(s * p)}});
  }
  const std::string godown =
      entry.godown_id && !entry.godown_id->empty() ? *entry.godown_id : default_godown_id(godowns);
  // A threshold of 0 counts as not given: absent and 0 both give 5, while 2 stays 2.
  const double threshold =
      entry.min_threshold && *entry.min_threshold != 0 ? *entry.min_threshold : kDefaultThreshold;

  json::object& item = added.item;
  item[item_field::kId] = IdSource::next();
  put_details(item, entry.details, threshold);
  item[item_field::kCurrentStock] = store::number_value(s);
  item[item_field::kLastPrice] = store::number_value(p);
  item[item_field::kLedgerId] = ledger_id;
  item[item_field::kGodownStock] = json::object();
  // With no opening stock nothing has moved, so the godown map stays empty and no log is made.
  if (s > 0) set_in_godown(item, godown, s);
  item[item_field::kInUseCount] = 0;
  if (s > 0)
    added.log = make_log({store::record_id(item), kReceived, movement_kind::kPurchase, s, p,
                          "Opening stock", godown, date});
  return added;
}

// Starts from a copy, so stock, price, ledger id and any other field the details don't cover carry
// over.
json::object with_details(const json::object& item, const ItemDetails& details,
                          double min_threshold) {
  check_details(details);
  json::object updated = item;
  put_details(updated, details, min_threshold);
  return updated;
}

// The index lookup refuses an unknown id before anything changes, and the record is copied out
// before the erase because its name and ledger are needed afterwards.
json::object remove_item(Lists& lists, const std::string& id) {
  const std::size_t at = item_index(lists.items, id);
  json::object removed = lists.items[at].get_object();
  lists.items.erase(lists.items.begin() + static_cast<std::ptrdiff_t>(at));
  lists.logs = without_logs_of(lists.logs, {id});
  const std::string name = item_name(removed);
  // Only lines that are both purchases and this item's go; its other postings stay and can still
  // hold the ledger in place below.
  lists.transactions = kept(lists.transactions, [&](const json::object& line) {
    return !(is_purchase_posting(line) && posting_of_item(line, id, name));
  });
  const std::string ledger_id = item_ledger(removed);
  // This test must follow the two removals above, or the item and its own purchase lines would
  // count as users and the ledger would never go.
  if (!ledger_id.empty() && !ledger_in_use(lists, ledger_id)) {
    lists.ledgers = kept(lists.ledgers, [&](const json::object& ledger) {
      return store::record_id(ledger) != ledger_id;
    });
  }
  return removed;
}

BulkEdited bulk_edit(const json::array& items, const BulkEdit& edit) {
  BulkEdited out{items, std::nullopt, std::nullopt, 0};
  if (edit.category && !trimmed(*edit.category).empty()) out.category = trimmed(*edit.category);
  if (edit.min_threshold && !trimmed(*edit.min_threshold).empty())
    out.min_threshold = threshold_text(trimmed(*edit.min_threshold));
  // A blank category and a blank threshold both mean "leave alone", so this refuses when nothing
  // is left to write. A threshold typed as "0" is still an update.
  if (!out.category && !out.min_threshold) refuse("Enter at least one field to update");
  const std::set<std::string> ids(edit.ids.begin(), edit.ids.end());
  for (auto& entry : out.items) {
    auto* item = entry.if_object();
    // Ids that match no item are passed over without an error; `count` tells how many items were
    // really changed.
    if (item == nullptr || ids.count(store::record_id(*item)) == 0) continue;
    if (out.category) (*item)[item_field::kCategory] = *out.category;
    if (out.min_threshold) set_number(*item, item_field::kMinThreshold, *out.min_threshold);
    ++out.count;
  }
  return out;
}

std::vector<json::object> bulk_remove(Lists& lists, const std::vector<std::string>& ids) {
  const std::set<std::string> chosen(ids.begin(), ids.end());
  std::vector<json::object> removed;
  // The predicate doubles as the collector: each dropped item is saved to `removed` in list order,
  // not in the order of `ids`.
  lists.items = kept(lists.items, [&](const json::object& item) {
    if (chosen.count(store::record_id(item)) == 0) return true;
    removed.push_back(item);
    return false;
  });
  lists.logs = without_logs_of(lists.logs, chosen);
  return removed;
}

json::object save_godown(json::array& godowns, const std::optional<std::string>& id,
                         const std::string& name, const std::string& description) {
  const std::string trimmed_name = trimmed(name);
  if (trimmed_name.empty()) refuse("Godown name is required");
  json::object godown{{godown_field::kId, id ? *id : "gd_" + IdSource::next()},
                      {godown_field::kName, trimmed_name},
                      {godown_field::kDescription, description}};
  // Without an id the godown is new; with one it must already be in the list, and it is never
  // appended.
  if (!id) {
    godowns.push_back(godown);
    return godown;
  }
  for (auto& entry : godowns) {
    if (entry.is_object() && store::record_id(entry.get_object()) == *id) {
      // The whole record is replaced, so a field other than id, name and description does not
      // survive an edit.
      entry = godown;
      return godown;
    }
  }
  refuse("Godown not found");
}

json::object remove_godown(json::array& godowns, const json::array& items, const std::string& id) {
  const auto at = std::find_if(godowns.begin(), godowns.end(), [&](const json::value& entry) {
    return entry.is_object() && store::record_id(entry.get_object()) == id;
  });
  if (at == godowns.end()) refuse("Godown not found");
  // The list is still untouched during this scan, so a refusal changes nothing and `at` stays
  // valid for the erase.
  for (const auto& entry : items) {
    const auto* item = entry.if_object();
    if (item != nullptr && in_godown(*item, id) > 0)
      refuse("Cannot delete godown with stock. Transfer stock first.");
  }
  json::object removed = at->get_object();
  godowns.erase(at);
  return removed;
}

}  // namespace roomvale::inventory
