/*
 * Registers the inventory commands and ties the stock rules to the data store. A changing command
 * reads its arguments, then runs a write callback that copies the lists it needs, hands them to a
 * rule function and returns a Change. That Change holds the replaced lists under their document
 * keys and the value the write gives back. Reading commands work on the current document and need
 * the view permission, while the changing ones need the edit permission. The services are captured
 * by value in each handler and asked for the store, audit log or passkey when the command runs.
 */
#include "core/inventory/inventory_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <memory>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/refuse.hpp"
#include "core/inventory/bulk_movement.hpp"
#include "core/inventory/item_catalogue.hpp"
#include "core/inventory/log_reversal.hpp"
#include "core/inventory/stock_correction.hpp"
#include "core/inventory/stock_item.hpp"
#include "core/inventory/stock_movement.hpp"
#include "core/inventory/stock_postings.hpp"
#include "core/inventory/stock_views.hpp"
#include "core/store/app_store.hpp"
#include "core/store/derived_cache.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::inventory {
namespace {

namespace json = boost::json;
namespace key = store::key;
using access::permission::kEditInventory;
using access::permission::kViewInventory;
using bridge::ArgType;
using bridge::list_arg;
using bridge::number_arg;
using bridge::object_arg;
using bridge::optional_number_arg;
using bridge::optional_text_arg;
using bridge::text_arg;
using bridge::text_list_arg;
using Change = store::DataStore::Change;

// Stock changes are recorded in the audit trail inside their own write.
constexpr std::string_view kAuditCategory = "inventory";
constexpr const char* kIdsRefusal = "Item ids must be texts";

using store::record_list;  // the stored list read in place (empty when absent)

// "" reads as absent, as the forms send it.
std::optional<std::string> chosen_text(const json::object& args, std::string_view name) {
  auto text = optional_text_arg(args, name);
  if (text && text->empty()) return std::nullopt;
  return text;
}

// The fields are filled by position, so the order here must follow ItemDetails. All five are
// required arguments of both the add and the update command, which means an update replaces the
// full set of details.
ItemDetails details_arg(const json::object& args) {
  return {text_arg(args, "name"), text_arg(args, "category"), text_arg(args, "itemType"),
          text_arg(args, "unit"), text_arg(args, "assetNature")};
}

// `emplace` keeps an existing entry, so a second put under the same key in one change would be
// ignored. Finish a list before putting it.
void put(json::object& set, std::string_view name, json::array list) {
  set.emplace(name, std::move(list));
}

// Adding, updating and deleting items, singly or in bulk, plus the read-only preview of a
// correction.
void add_item_commands(bridge::Registry& registry, const InventoryServices& s) {
  registry.add({.name = "inventory_item_add",
                .args = {{"name", ArgType::Text},
                         {"category", ArgType::Text},
                         {"itemType", ArgType::Text},
                         {"unit", ArgType::Text},
                         {"assetNature", ArgType::Text},
                         {"openingStock", ArgType::Number, false},
                         {"price", ArgType::Number, false},
                         {"minThreshold", ArgType::Number, false},
                         {"godownId", ArgType::Text, false},
                         {"openingDate", ArgType::Text, false}},
                .permission = kEditInventory,
                .run = [s](const json::object& args) {
                  // A missing opening stock or price counts as 0, but the threshold stays optional
                  // so that make_item can tell "not given" from an entered 0.
                  const NewItem entry{details_arg(args),
                                      optional_number_arg(args, "openingStock").value_or(0),
                                      optional_number_arg(args, "price").value_or(0),
                                      optional_number_arg(args, "minThreshold"),
                                      chosen_text(args, "godownId"),
                                      chosen_text(args, "openingDate")};
                  return s.store().write([&](const json::object& doc) {
                    // make_item gets the ledgers, ledger groups and godowns of the same document
                    // the change is based on, so the new item and its lists belong together.
                    AddedItem added = make_item(entry, record_list(doc, key::kLedgers),
                                                record_list(doc, key::kLedgerGroups),
                                                record_list(doc, key::kGodowns));
                    json::object set;
                    // This is a copy, because record_list reads the stored list in place and the
                    // document passed to the callback is const.
                    json::array items = record_list(doc, key::kInventory);
                    items.push_back(added.item);
                    put(set, key::kInventory, std::move(items));
                    // The ledgers are replaced only when make_item hands back a new list;
                    // otherwise the key stays out of the change.
                    if (added.ledgers) put(set, key::kLedgers, std::move(*added.ledgers));
                    if (added.log) {
                      json::array logs = record_list(doc, key::kInventoryLogs);
                      // Logs are kept newest first, so the new one goes to the front.
                      logs.insert(logs.begin(), *added.log);
                      put(set, key::kInventoryLogs, std::move(logs));
                    }
                    return Change{std::move(set), added.item};
                  });
                }});

  // Saves the item's details and, when a `correction` object is sent, also corrects its stock in
  // the same write, so that the two cannot be stored separately.
  registry.add({.name = "inventory_item_update",
                .args = {{"id", ArgType::Text},
                         {"name", ArgType::Text},
                         {"category", ArgType::Text},
                         {"itemType", ArgType::Text},
                         {"unit", ArgType::Text},
                         {"assetNature", ArgType::Text},
                         {"minThreshold", ArgType::Number},
                         {"correction", ArgType::Object, false}},
                .permission = kEditInventory,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  std::optional<CorrectionRequest> request;
                  if (args.contains("correction")) {
                    const json::object& c = object_arg(args, "correction");
                    const auto total = optional_number_arg(c, "newTotal");
                    // A missing total is passed on as -1, which keeps it distinct from a
                    // correction to 0. The price stays optional, and an empty godown id counts as
                    // not given.
                    request = CorrectionRequest{total.value_or(-1), optional_number_arg(c, "price"),
                                                chosen_text(c, "godownId"),
                                                optional_text_arg(c, "reason").value_or("")};
                  }
                  // Stays empty when no correction was asked for; the code below uses that to
                  // choose which lists to replace and which audit entry to write.
                  std::optional<CorrectionOutcome> corrected;
                  json::value saved = s.store().write([&](const json::object& doc) {
                    json::array items = record_list(doc, key::kInventory);
                    // The position is used directly to read the item here and to put it back
                    // later, so the list must not be reordered or resized in between.
                    const std::size_t at = item_index(items, id);
                    // The new details go in before the correction runs. The corrected item
                    // replaces this one, so starting from the stored record would lose the edited
                    // details.
                    json::object item = with_details(items[at].get_object(), details_arg(args),
                                                     number_arg(args, "minThreshold"));
                    json::object set;
                    if (request)
                      corrected = apply_correction(item, record_list(doc, key::kGodowns),
                                                   record_list(doc, key::kTransactions), *request);
                    if (corrected) {
                      item = corrected->item;
                      json::array logs = record_list(doc, key::kInventoryLogs);
                      logs.insert(logs.begin(), corrected->log);
                      put(set, key::kInventoryLogs, std::move(logs));
                      // This is the full replacement list, not lines to prepend, because a
                      // correction may also replace existing entries. It is moved out here; the
                      // audit entry below reads only the other fields of the outcome.
                      put(set, key::kTransactions, std::move(corrected->transactions));
                    }
                    items[at] = item;
                    put(set, key::kInventory, std::move(items));
                    // Taken after the edit and any correction, so the audit trail shows the item's
                    // new name.
                    const std::string name = item_name(item);
                    if (!corrected) {
                      s.audit().record_in(set, doc, kAuditCategory, "update",
                                          "Item details updated — " + name, {.entity_id = id});
                    } else {
                      const CorrectionOutcome& c = *corrected;
                      // Quantities are recorded before and after, with the value of the new total
                      // as the amount: going from 10 to 12 at a rate of 50 gives a delta of 2 and
                      // an amount of 600, not 100.
                      s.audit().record_in(
                          set, doc, kAuditCategory, "update",
                          "Re-synced ledger for " + name + " (" + std::to_string(c.replaced) +
                              " entries replaced with " + std::to_string(c.added) + ")",
                          {.entity_id = id,
                           .amount = c.new_total * c.rate,
                           .metadata = json::object{
                               {"oldQty", store::number_value(c.old_total)},
                               {"newQty", store::number_value(c.new_total)},
                               {"delta", store::number_value(c.new_total - c.old_total)},
                               {"rate", store::number_value(c.rate)},
                               {"replacedCount", c.replaced}}});
                    }
                    return Change{std::move(set), item};
                  });
                  return saved;
                }});

  // Computes what a correction would change without writing anything, which is why the view
  // permission is enough.
  registry.add(
      {.name = "inventory_correction_preview",
       .args = {{"id", ArgType::Text},
                {"newTotal", ArgType::Number, false},
                {"price", ArgType::Number, false}},
       .permission = kViewInventory,
       .run = [s](const json::object& args) {
         // The reference points into the live document, so it must be used up before anything
         // writes to the store.
         const json::object& item =
             item_of(record_list(s.store().document(), key::kInventory), text_arg(args, "id"));
         const CorrectionPreview preview = correction_preview(
             item, optional_number_arg(args, "newTotal"), optional_number_arg(args, "price"));
         // `delta` is sent as null when the preview has none, so the caller can tell that apart
         // from a difference of 0.
         return json::value{{"current", preview.current},
                            {"delta", preview.delta ? json::value(*preview.delta) : nullptr}};
       }});

  registry.add(
      {.name = "inventory_item_delete",
       .args = {{"id", ArgType::Text}},
       .permission = kEditInventory,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "id");
         // Kept outside the callback to receive the deleted record; the audit entry needs its
         // name, stock and price after the lists no longer hold it.
         json::object removed;
         s.store().write([&](const json::object& doc) {
           // remove_item works on items, logs, transactions and ledgers together. All four copies
           // are stored in one change, so no list is left on the old state.
           Lists lists{record_list(doc, key::kInventory), record_list(doc, key::kInventoryLogs),
                       record_list(doc, key::kTransactions), record_list(doc, key::kLedgers)};
           removed = remove_item(lists, id);
           json::object set;
           put(set, key::kTransactions, std::move(lists.transactions));
           put(set, key::kLedgers, std::move(lists.ledgers));
           put(set, key::kInventory, std::move(lists.items));
           put(set, key::kInventoryLogs, std::move(lists.logs));
           s.audit().record_in(
               set, doc, kAuditCategory, "delete", "Deleted inventory item — " + item_name(removed),
               {.entity_id = id,
                .metadata = json::object{
                    {"lastStock", store::number_value(total_owned(removed))},
                    {"lastPrice", store::number_value(last_price(removed))},
                    {"category", store::text_or_empty(removed, item_field::kCategory)}}});
           return Change{std::move(set), nullptr};
         });
         return json::value(nullptr);
       }});

  // Applies one category, one threshold or both to the selected items. The threshold arrives as
  // text here, unlike in the single-item commands.
  registry.add(
      {.name = "inventory_bulk_edit",
       .args = {{"ids", ArgType::Array},
                {"category", ArgType::Text, false},
                {"minThreshold", ArgType::Text, false}},
       .permission = kEditInventory,
       .run = [s](const json::object& args) {
         // Empty texts are passed on as they are instead of being turned into "absent" by
         // chosen_text, so bulk_edit decides what a blank field means.
         const BulkEdit edit{text_list_arg(args, "ids", kIdsRefusal),
                             optional_text_arg(args, "category"),
                             optional_text_arg(args, "minThreshold")};
         BulkEdited edited;
         s.store().write([&](const json::object& doc) {
           edited = bulk_edit(record_list(doc, key::kInventory), edit);
           json::object set;
           // Copied rather than moved, since `edited` is still read for the audit entry and for
           // the count returned after the write.
           put(set, key::kInventory, edited.items);
           json::array ids;
           for (const auto& id : edit.ids) ids.emplace_back(id);
           // One entry covers the whole edit and lists the requested ids. A field that bulk_edit
           // reports as unset is recorded as null.
           s.audit().record_in(
               set, doc, kAuditCategory, "update",
               "Bulk-edited " + std::to_string(edited.count) + " inventory item(s)",
               {.metadata = json::object{
                    {"itemIds", ids},
                    {"category", edited.category ? json::value(*edited.category) : nullptr},
                    {"minThreshold",
                     edited.min_threshold ? store::number_value(*edited.min_threshold) : nullptr},
                    {"bulk", true}}});
           return Change{std::move(set), nullptr};
         });
         return json::value{{"updated", edited.count}};
       }});

  registry.add(
      {.name = "inventory_bulk_delete",
       .args = {{"ids", ArgType::Array}},
       .permission = kEditInventory,
       .run = [s](const json::object& args) {
         const std::vector<std::string> ids = text_list_arg(args, "ids", kIdsRefusal);
         std::vector<json::object> removed;
         s.store().write([&](const json::object& doc) {
           // Transactions and ledgers are left empty on purpose and must not be put into the
           // change, as that would replace the stored lists with empty ones. Unlike the single
           // delete, this command leaves vouchers and ledgers as they are.
           Lists lists{
               record_list(doc, key::kInventory), record_list(doc, key::kInventoryLogs), {}, {}};
           removed = bulk_remove(lists, ids);
           json::object set;
           put(set, key::kInventory, std::move(lists.items));
           put(set, key::kInventoryLogs, std::move(lists.logs));
           // Each removed item gets its own audit entry under its own id, so its history can be
           // followed like that of a single delete.
           for (const auto& item : removed) {
             const std::string id = store::record_id(item);
             s.audit().record_in(
                 set, doc, kAuditCategory, "delete", "Bulk delete: " + item_name(item),
                 {.entity_id = id, .metadata = json::object{{"itemId", id}, {"bulk", true}}});
           }
           return Change{std::move(set), nullptr};
         });
         // Counts the records actually returned as removed, which need not equal the number of ids
         // sent.
         return json::value{{"deleted", removed.size()}};
       }});
}

// Filled by position, so the order must follow MovementRequest. Empty godown ids and dates count
// as not given, while a missing price becomes 0 and missing texts become "".
MovementRequest movement_arg(const json::object& args) {
  return {text_arg(args, "kind"),
          number_arg(args, "quantity"),
          chosen_text(args, "godownId"),
          chosen_text(args, "toGodownId"),
          optional_number_arg(args, "price").value_or(0),
          optional_text_arg(args, "issuedTo").value_or(""),
          optional_text_arg(args, "note").value_or(""),
          chosen_text(args, "date")};
}

BulkRequest bulk_arg(const json::object& args) {
  BulkRequest request{text_arg(args, "kind"),
                      {},
                      chosen_text(args, "godownId"),
                      chosen_text(args, "date"),
                      optional_text_arg(args, "description").value_or("")};
  // The registry checks only that `rows` is an array, so the shape of each row is checked here.
  for (const auto& entry : list_arg(args, "rows")) {
    const auto* row = entry.if_object();
    // A row that is not an object ends up with a null id and meets the same refusal as one without
    // an itemId.
    const json::value* id = row ? row->if_contains("itemId") : nullptr;
    if (id == nullptr || !id->is_string()) refuse("Each row needs an itemId");
    // A quantity that is missing or not numeric becomes 0, and apply_bulk_movement then drops the
    // row. A missing price stays empty instead, so that a purchase falls back to the item's last
    // price.
    request.rows.push_back({std::string(id->get_string()),
                            store::numeric_value(row->if_contains("quantity")).value_or(0),
                            store::numeric_value(row->if_contains("price"))});
  }
  return request;
}

// Single and bulk stock movements. Both store items, logs and voucher lines in one write, so stock
// and accounts change together.
void add_movement_commands(bridge::Registry& registry, const InventoryServices& s) {
  registry.add(
      {.name = "inventory_move",
       .args = {{"itemId", ArgType::Text},
                {"kind", ArgType::Text},
                {"quantity", ArgType::Number},
                {"godownId", ArgType::Text, false},
                {"toGodownId", ArgType::Text, false},
                {"price", ArgType::Number, false},
                {"issuedTo", ArgType::Text, false},
                {"note", ArgType::Text, false},
                {"date", ArgType::Text, false}},
       .permission = kEditInventory,
       .run = [s](const json::object& args) {
         const MovementRequest request = movement_arg(args);
         const std::string id = text_arg(args, "itemId");
         return s.store().write([&](const json::object& doc) {
           json::array items = record_list(doc, key::kInventory);
           const std::size_t at = item_index(items, id);
           MovementOutcome out =
               apply_movement(items[at].get_object(), record_list(doc, key::kGodowns), request);
           items[at] = out.item;
           json::object set;
           // A movement without voucher lines leaves the transactions key out of the change, which
           // avoids replacing a long list with an equal copy.
           if (!out.lines.empty())
             put(set, key::kTransactions,
                 prepend_lines(out.lines, record_list(doc, key::kTransactions)));
           put(set, key::kInventory, std::move(items));
           json::array logs = record_list(doc, key::kInventoryLogs);
           logs.insert(logs.begin(), out.log);
           put(set, key::kInventoryLogs, std::move(logs));
           // Returns the new item, its log and the new voucher lines, so the caller can show the
           // result without reading the lists again. This is why `out` is copied from, not moved,
           // in the steps above.
           json::value result{{"item", out.item}, {"log", out.log}, {"transactions", out.lines}};
           return Change{std::move(set), std::move(result)};
         });
       }});

  registry.add(
      {.name = "inventory_bulk_move",
       .args = {{"kind", ArgType::Text},
                {"rows", ArgType::Array},
                {"godownId", ArgType::Text, false},
                {"date", ArgType::Text, false},
                {"description", ArgType::Text, false}},
       .permission = kEditInventory,
       .run = [s](const json::object& args) {
         const BulkRequest request = bulk_arg(args);
         // Filled inside the callback and read after it for the number of rows that moved.
         std::vector<BulkMoved> moved;
         s.store().write([&](const json::object& doc) {
           BulkOutcome out = apply_bulk_movement(record_list(doc, key::kInventory),
                                                 record_list(doc, key::kGodowns), request);
           json::object set;
           put(set, key::kInventory, std::move(out.items));
           // The new logs already come newest first, so putting them as a block before the stored
           // ones keeps the whole list in that order.
           put(set, key::kInventoryLogs,
               prepend_lines(out.logs, record_list(doc, key::kInventoryLogs)));
           if (!out.lines.empty())
             put(set, key::kTransactions,
                 prepend_lines(out.lines, record_list(doc, key::kTransactions)));
           moved = std::move(out.moved);
           // apply_bulk_movement has already refused unknown kinds, so whatever is not a purchase
           // is a consumption from here on.
           const bool buying = request.kind == "purchase";
           const std::string verb = buying ? "purchase" : "consume";
           double sum = 0;
           json::array ids;
           for (const BulkMoved& row : moved) {
             std::string summary =
                 "Bulk " + verb + ": " + row.name + " × " + number_text(row.entered);
             // The price is left out of the text when it is 0, as for a purchase of free goods or
             // an item without a last price.
             if (row.price > 0) summary += " @ ₹" + number_text(row.price);
             // The total uses the entered quantities: rows of 10 at 5 and 4 at 20 give 50 + 80 =
             // 130.
             sum += row.entered * row.price;
             ids.emplace_back(row.item_id);
             // One entry per moved row. A purchase carries its value as the amount; a consumption
             // carries none and keeps its rate in the metadata.
             s.audit().record_in(
                 set, doc, kAuditCategory, buying ? "create" : "update", summary,
                 {.entity_id = row.item_id,
                  .amount = buying ? std::optional<double>(row.entered * row.price) : std::nullopt,
                  .metadata = json::object{{"itemId", row.item_id},
                                           {"qty", store::number_value(row.entered)},
                                           {"price", store::number_value(row.price)},
                                           {"bulkOp", verb}}});
           }
           // A closing entry sums up the operation, marked with `bulkSummary` to set it apart from
           // the row entries. It is also written when no row moved anything, with a count of 0.
           s.audit().record_in(set, doc, kAuditCategory, buying ? "create" : "update",
                               "Bulk " + verb + " on " + std::to_string(moved.size()) +
                                   " item(s) — total ₹" + number_text(sum),
                               {.metadata = json::object{{"bulkSummary", true},
                                                         {"type", verb},
                                                         {"count", moved.size()},
                                                         {"itemIds", ids}}});
           return Change{std::move(set), nullptr};
         });
         // Consumption rows that found nothing in the godown are not counted, so this can be lower
         // than the number of rows sent.
         return json::value{{"updated", moved.size()}};
       }});
}

void add_log_and_godown_commands(bridge::Registry& registry, const InventoryServices& s) {
  registry.add({.name = "inventory_overview",
                .args = {{"search", ArgType::Text, false},
                         {"category", ArgType::Text, false},
                         {"itemType", ArgType::Text, false},
                         {"level", ArgType::Text, false}},
                .permission = kViewInventory,
                .run = [s](const json::object& args) {
                  const json::object& doc = s.store().document();
                  // Missing filters are passed as empty texts, in the order search, category, item
                  // type, level. All four are strings, so swapping two would compile and filter by
                  // the wrong field.
                  return json::value(stock_overview(
                      record_list(doc, key::kInventory), record_list(doc, key::kGodowns),
                      {optional_text_arg(args, "search").value_or(""),
                       optional_text_arg(args, "category").value_or(""),
                       optional_text_arg(args, "itemType").value_or(""),
                       optional_text_arg(args, "level").value_or("")}));
                }});

  // The worded logs are kept between calls and tied to the document keys in kWordedLogKeys. The
  // handler owns the cache through a shared pointer, so copies of the handler use the same one and
  // it lives as long as they do.
  auto worded =
      std::make_shared<store::DerivedCache<WordedLogs, kWordedLogKeys.size()>>(kWordedLogKeys);
  registry.add({.name = "inventory_logs_list",
                .args = {{"from", ArgType::Text, false}, {"to", ArgType::Text, false}},
                .permission = kViewInventory,
                .run = [s, worded](const json::object& args) {
                  // The date range is applied to the cached result, not while building it, so
                  // asking for another period does not require wording the logs again.
                  return json::value(stock_log_list(worded->get(s.store(), worded_logs),
                                                    optional_text_arg(args, "from").value_or(""),
                                                    optional_text_arg(args, "to").value_or("")));
                }});

  registry.add({.name = "inventory_log_delete",
                .args = {{"id", ArgType::Text}, {"passkey", ArgType::Text}},
                .permission = kEditInventory,
                .run = [s](const json::object& args) {
                  // Always asked, whatever the lock says.
                  s.passkey().require(text_arg(args, "passkey"), "Incorrect passkey");
                  const std::string id = text_arg(args, "id");
                  s.store().write([&](const json::object& doc) {
                    // Reversing a log changes the item's stock as well as the log list, so both
                    // copies go back in one change; storing just one would leave stock and logs
                    // disagreeing.
                    StockLists lists{record_list(doc, key::kInventory),
                                     record_list(doc, key::kInventoryLogs)};
                    reverse_and_remove_log(lists, id);
                    json::object set;
                    put(set, key::kInventory, std::move(lists.items));
                    put(set, key::kInventoryLogs, std::move(lists.logs));
                    return Change{std::move(set), nullptr};
                  });
                  return json::value(nullptr);
                }});

  registry.add({.name = "godown_save",
                .args = {{"id", ArgType::Text, false},
                         {"name", ArgType::Text},
                         {"description", ArgType::Text, false}},
                .permission = kEditInventory,
                .run = [s](const json::object& args) {
                  return s.store().write([&](const json::object& doc) {
                    json::array godowns = record_list(doc, key::kGodowns);
                    // save_godown edits the copied list in place and returns the saved record,
                    // which becomes the command's result. An empty id counts as not given.
                    json::object saved =
                        save_godown(godowns, chosen_text(args, "id"), text_arg(args, "name"),
                                    optional_text_arg(args, "description").value_or(""));
                    json::object set;
                    put(set, key::kGodowns, std::move(godowns));
                    return Change{std::move(set), std::move(saved)};
                  });
                }});

  registry.add({.name = "godown_delete",
                .args = {{"id", ArgType::Text}},
                .permission = kEditInventory,
                .run = [s](const json::object& args) {
                  s.store().write([&](const json::object& doc) {
                    json::array godowns = record_list(doc, key::kGodowns);
                    // The items are passed along so that remove_godown can take the stock into
                    // account; just the godown list is changed and stored.
                    remove_godown(godowns, record_list(doc, key::kInventory), text_arg(args, "id"));
                    json::object set;
                    put(set, key::kGodowns, std::move(godowns));
                    return Change{std::move(set), nullptr};
                  });
                  return json::value(nullptr);
                }});
}

}  // namespace

// The services are copied into every handler, so the caller's object may go away after
// registration.
void add_inventory_commands(bridge::Registry& registry, InventoryServices services) {
  add_item_commands(registry, services);
  add_movement_commands(registry, services);
  add_log_and_godown_commands(registry, services);
}

// Registers the commands on the application's own services. Functions are passed, not their
// results, so the store, audit log and passkey are not fetched until a command runs.
void add_inventory_commands(bridge::Registry& registry) {
  add_inventory_commands(
      registry,
      InventoryServices{&store::app_data_store, &store::app_audit_logger, &access::app_passkey});
}

}  // namespace roomvale::inventory
