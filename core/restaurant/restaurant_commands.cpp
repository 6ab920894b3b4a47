/*
 * Registers the commands that list and change restaurant stock, the menu, and the named lists of
 * stock categories, stock units and menu categories. A command that changes records reads its JSON
 * arguments, and a rule function such as save_stock_item or rename_named then computes the change
 * from a document. Changes other than reordering a list go through write_change, which pairs that
 * computation with an audit note. The listing commands answer with copies of the stored records,
 * adding computed fields and counts. Registration itself reads no data; the store and the audit
 * log are asked for when a command runs.
 */
#include "core/restaurant/restaurant_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/refuse.hpp"
#include "core/restaurant/audited_write.hpp"
#include "core/restaurant/menu_rules.hpp"
#include "core/restaurant/named_lists.hpp"
#include "core/restaurant/ordered_entry.hpp"
#include "core/restaurant/restaurant_stock.hpp"
#include "core/restaurant/stock_rules.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::restaurant {
namespace {

namespace json = boost::json;
namespace key = store::key;
using access::permission::kEditRestaurant;
using access::permission::kViewRestaurant;
using bridge::ArgType;
using bridge::bool_arg;
using bridge::list_arg;
using bridge::number_arg;
using bridge::optional_number_arg;
using bridge::optional_text_arg;
using bridge::text_arg;
using store::record_list;

// Caps how many log entries stock_view sends. The full count still goes out as logCount, so 120
// stored logs give 50 entries and a count of 120.
constexpr std::size_t kNewestLogs = 50;

// Runs one change as one write that also records `describe`'s audit note.
template <typename Compute, typename Describe>
auto write_change(const RestaurantServices& s, Compute compute, Describe describe) {
  // The callers' lambdas capture local variables by reference, so both callables must have
  // finished by the time this returns. The result is the computed change, from which the commands
  // take their answer.
  return write_audited(s.store(), s.audit(), std::move(compute), std::move(describe));
}

// Copies each stock record, so that the computed low flag goes into the answer and not into the
// stored document. Disabled items stay in the list, which is why activeCount can be smaller than
// the number of items.
json::object stock_view(const json::object& document) {
  json::array items;
  std::size_t active = 0;
  for (const json::value& value : record_list(document, key::kRestaurantStock)) {
    // Entries that are not objects are left out of both the items and the active count.
    if (!value.is_object()) continue;
    json::object item = value.get_object();
    item["low"] = is_low(item);
    active += is_active_stock(item) ? 1 : 0;
    items.push_back(std::move(item));
  }
  const json::array& all_logs = record_list(document, key::kRestaurantStockLogs);
  json::array logs;
  // Takes entries from the front, so these are the latest ones only while the stored list is kept
  // newest first. A list shorter than the cap is copied whole.
  for (std::size_t i = 0; i < all_logs.size() && i < kNewestLogs; ++i) logs.push_back(all_logs[i]);
  // Categories and units are sorted for the answer only; the document is const here, so the stored
  // arrays keep their own order.
  return json::object{{"items", std::move(items)},
                      {"logs", std::move(logs)},
                      {"logCount", all_logs.size()},
                      {"categories", sorted_by_order(record_list(document, key::kStockCategories))},
                      {"units", sorted_by_order(record_list(document, key::kStockUnits))},
                      {"activeCount", active},
                      {"categoryCounts", use_counts(document, kStockCategories)},
                      {"unitCounts", use_counts(document, kStockUnits)}};
}

// Takes the store rather than a document because the default tax percent comes from the settings,
// which are read through the store by their own key. As in stock_view, the computed field is set
// on copies of the items.
json::object menu_view(store::DataStore& data) {
  const json::object& document = data.document();
  const json::array stored = record_list(document, key::kMenuItems);
  json::array items;
  std::size_t active = 0;
  for (const json::value& value : stored) {
    if (!value.is_object()) continue;
    json::object item = value.get_object();
    item["stockLink"] = stock_link_text(item);
    active += is_active_menu_item(item) ? 1 : 0;
    items.push_back(std::move(item));
  }
  const json::array categories = record_list(document, key::kMenuCategories);
  json::array effective;
  // Worked out from the category list and the menu items together, and sent beside the plain
  // sorted list so that a caller can use either.
  for (auto& name : effective_categories(categories, stored)) effective.emplace_back(name);
  // The elements of this initializer list only refer to their values, and items is moved when the
  // object is built from them. That is why removedCount can still read items.size() here; with 12
  // items of which 9 are active it gives 3.
  return json::object{
      {"items", std::move(items)},
      {"categories", sorted_by_order(categories)},
      {"effectiveCategories", std::move(effective)},
      {"defaultTaxPercent",
       store::number_value(default_tax_percent(data.read(key::kRestaurantSettings)))},
      {"activeCount", active},
      {"removedCount", items.size() - active},
      {"categoryCounts", use_counts(document, kMenuCategories)}};
}

// Each lambda captures the services by value, because s is a reference that may end with
// registration while the commands run later.
void add_stock_commands(bridge::Registry& registry, const RestaurantServices& s) {
  registry.add(
      {.name = "restaurant_stock_list",
       .permission = kViewRestaurant,
       .run = [s](const json::object&) { return json::value(stock_view(s.store().document())); }});
  registry.add({.name = "restaurant_stock_save",
                .args = {{"id", ArgType::Text},
                         {"name", ArgType::Text},
                         {"category", ArgType::Text, false},
                         {"unit", ArgType::Text, false},
                         {"lastPrice", ArgType::Any, false},
                         {"minThreshold", ArgType::Any, false},
                         {"openingStock", ArgType::Any, false}},
                .permission = kEditRestaurant,
                .run = [s](const json::object& args) {
                  // The braces fill StockItemInput by position, so the order must follow that
                  // struct. A missing category or unit becomes empty text, while the price,
                  // threshold and opening stock are passed on without a default, leaving their
                  // absence to save_stock_item.
                  const StockItemInput input{text_arg(args, "id"),
                                             text_arg(args, "name"),
                                             optional_text_arg(args, "category").value_or(""),
                                             optional_text_arg(args, "unit").value_or(""),
                                             optional_number_arg(args, "lastPrice"),
                                             optional_number_arg(args, "minThreshold"),
                                             optional_number_arg(args, "openingStock")};
                  // One command both creates and updates. save_stock_item reports which it did in
                  // done.created, and the audit action and wording follow that flag. The name and
                  // id in the note come from the saved record, not from the arguments.
                  const auto change = write_change(
                      s, [&](const json::object& doc) { return save_stock_item(doc, input); },
                      [](const auto& done) {
                        const std::string name =
                            store::text_or_empty(done.item, stock_field::kName);
                        return AuditNote{"inventory",
                                         done.created ? "create" : "update",
                                         std::string("Restaurant stock ") +
                                             (done.created ? "created: " : "updated: ") + name,
                                         {.entity_id = store::record_id(done.item)}};
                      });
                  return json::value(change.item);
                }});
  registry.add({.name = "restaurant_stock_disable",
                .args = {{"id", ArgType::Text}},
                .permission = kEditRestaurant,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  // Disabling is audited under the delete action, yet the change still carries the
                  // item's record, which gives the note its name and the caller its answer.
                  const auto change = write_change(
                      s, [&](const json::object& doc) { return disable_stock(doc, id); },
                      [&](const auto& done) {
                        return AuditNote{"inventory",
                                         "delete",
                                         "Restaurant stock disabled: " +
                                             store::text_or_empty(done.item, stock_field::kName),
                                         {.entity_id = id}};
                      });
                  return json::value(change.item);
                }});
  registry.add({.name = "restaurant_stock_move",
                .args = {{"id", ArgType::Text},
                         {"type", ArgType::Text},
                         {"quantity", ArgType::Number},
                         {"price", ArgType::Any, false},
                         {"note", ArgType::Text, false}},
                .permission = kEditRestaurant,
                .run = [s](const json::object& args) {
                  // Filled by position like StockItemInput. The price is passed on without a
                  // default, and a missing note becomes empty text.
                  const MovementInput input{text_arg(args, "id"), text_arg(args, "type"),
                                            number_arg(args, "quantity"),
                                            optional_number_arg(args, "price"),
                                            optional_text_arg(args, "note").value_or("")};
                  const auto change = write_change(
                      s, [&](const json::object& doc) { return move_stock(doc, input); },
                      [&](const auto& done) {
                        // A purchase is audited as create and any other movement type as update.
                        // The amount in the note is the one from move_stock's result, while the
                        // summary uses the quantity as it was given.
                        const bool purchase = input.type == movement::kPurchase;
                        return AuditNote{"inventory",
                                         purchase ? "create" : "update",
                                         movement_summary(done.item, input.type, input.quantity),
                                         {.entity_id = input.id, .amount = done.amount}};
                      });
                  return json::value(change.item);
                }});
}

// How one list names itself in the audit trail.
struct ListAudit {
  // The registered lambdas keep a copy of this pointer, so the list it points to must live as long
  // as the commands. add_restaurant_commands passes the addresses of namespace-level objects.
  const NamedList* list;
  // A stem carries its own trailing separator, since the name is appended directly: "Stock unit
  // added: " and kg give "Stock unit added: kg".
  std::string added, renamed, deleted;  // summary stems
  bool add_answers_entry;               // else the sorted list
};

// The four commands of one named list, each name written out in full.
struct ListCommandNames {
  const char* add;
  const char* rename;
  const char* remove;
  const char* move;
};

// Takes the old name separately because the entry already carries the new one. The stem "Renamed
// category " with Starters changed to Snacks gives: Renamed category "Starters" → "Snacks".
std::string quoted_rename(const std::string& stem, const std::string& old_name,
                          const json::object& entry) {
  return stem + "\"" + old_name + "\" → \"" + store::text_or_empty(entry, ordered_field::kName) +
         "\"";
}

// Stock categories, stock units and menu categories share this code and differ only in what names
// and audit carry. The callers build both structs as temporaries, so the lambdas that need the
// audit texts keep a copy of them.
void add_named_list_commands(bridge::Registry& registry, const RestaurantServices& s,
                             const ListCommandNames& names, const ListAudit& audit) {
  const NamedList* list = audit.list;
  // Reads the store's document at each call and not at registration, so a command that calls it
  // after its write answers from the document as it then stands.
  const auto sorted = [s, list]() {
    return json::value(sorted_by_order(record_list(s.store().document(), list->list_key)));
  };
  registry.add(
      {.name = names.add,
       .args = {{"name", ArgType::Text}},
       .permission = kEditRestaurant,
       .run = [s, audit, sorted, list](const json::object& args) {
         const auto change = write_change(
             s,
             [&](const json::object& doc) { return add_named(doc, *list, text_arg(args, "name")); },
             [&](const NamedListChange& done) {
               return AuditNote{
                   "system", "create",
                   audit.added + store::text_or_empty(done.entry, ordered_field::kName)};
             });
         // The shape of the answer depends on the list: the stock lists answer the new entry, the
         // menu categories the whole sorted list.
         return audit.add_answers_entry ? json::value(change.entry) : sorted();
       }});
  // Renaming to the same or a blank name, and moving past either end, change
  // nothing and so write nothing.
  registry.add({.name = names.rename,
                .args = {{"id", ArgType::Text}, {"name", ArgType::Text}},
                .permission = kEditRestaurant,
                .run = [s, audit, sorted, list](const json::object& args) {
                  // Kept as one lambda because it runs twice: first on the current document to see
                  // whether anything would change, then again inside the write. An empty result
                  // from the first run ends the command before an audit note can be made.
                  const auto rename = [&](const json::object& doc) {
                    return rename_named(doc, *list, text_arg(args, "id"), text_arg(args, "name"));
                  };
                  if (!rename(s.store().document())) return sorted();
                  write_change(
                      s,
                      [&](const json::object& doc) {
                        // Computed afresh from the document handed to the write instead of reusing
                        // the first run's result, so that the change fits the document it is
                        // applied to.
                        auto done = rename(doc);
                        // The write needs a plain NamedListChange, so the optional is unwrapped
                        // here, with an empty change in place of no result.
                        return done ? std::move(*done) : NamedListChange{};
                      },
                      [&](const NamedListChange& done) {
                        return AuditNote{"system", "update",
                                         quoted_rename(audit.renamed, done.old_name, done.entry)};
                      });
                  return sorted();
                }});
  registry.add({.name = names.remove,
                .args = {{"id", ArgType::Text}},
                .permission = kEditRestaurant,
                .run = [s, audit, sorted, list](const json::object& args) {
                  write_change(
                      s,
                      [&](const json::object& doc) {
                        return delete_named(doc, *list, text_arg(args, "id"));
                      },
                      [&](const NamedListChange& done) {
                        // The note takes the name from old_name, and the change's users count goes
                        // into the metadata as itemsAffected, so the trail tells how far the
                        // deletion reached.
                        return AuditNote{"system",
                                         "delete",
                                         audit.deleted + done.old_name,
                                         {.metadata = json::object{{"itemsAffected", done.users}}}};
                      });
                  return sorted();
                }});
  registry.add(
      {.name = names.move,
       .args = {{"id", ArgType::Text}, {"direction", ArgType::Text}},
       .permission = kEditRestaurant,
       .run = [s, sorted, list](const json::object& args) {
         // Runs twice for the same reason as rename: once to find out whether the entry can move
         // at all, and once inside the write.
         const auto move = [&](const json::object& doc) {
           return move_named(doc, *list, text_arg(args, "id"), text_arg(args, "direction"));
         };
         if (!move(s.store().document())) return sorted();
         // Reordering leaves no audit note, so this goes straight to the store instead of through
         // write_change, and the lambda captures no audit texts.
         s.store().write([&](const json::object& doc) {
           auto moved = move(doc);
           // Only the set part of the result is needed for the write; an empty object takes its
           // place when the second run finds nothing to move.
           return store::DataStore::Change{moved ? std::move(moved->set) : json::object(), nullptr};
         });
         return sorted();
       }});
}

// Turns the recipe argument into ingredient rows. An absent recipe gives an empty list, while a
// single malformed row refuses the whole command. A row with the id "rstk_1" and a null quantity
// becomes {"rstk_1", 0}; a quantity given as text is refused.
std::vector<RecipeIngredient> recipe_arg(const json::object& args) {
  std::vector<RecipeIngredient> rows;
  if (!args.contains("recipe")) return rows;
  for (const json::value& row : list_arg(args, "recipe")) {
    // Failure travels as null pointers: a row that is not an object leaves fields null, then id
    // and qty too, and so ends in the same refusal as a row with a missing field.
    const json::object* fields = row.if_object();
    const json::value* id = fields ? fields->if_contains(recipe_field::kInventoryItemId) : nullptr;
    const json::value* qty = fields ? fields->if_contains(recipe_field::kQty) : nullptr;
    if (!id || !id->is_string() || !qty || !(qty->is_number() || qty->is_null()))
      refuse("Recipe rows need an inventoryItemId text and a qty number");
    // An unreadable quantity counts as 0, and such rows are dropped on saving.
    rows.push_back({std::string(id->get_string()), qty->is_null() ? 0 : qty->to_number<double>()});
  }
  return rows;
}

void add_menu_commands(bridge::Registry& registry, const RestaurantServices& s) {
  registry.add({.name = "menu_list",
                .permission = kViewRestaurant,
                .run = [s](const json::object&) { return json::value(menu_view(s.store())); }});
  registry.add({.name = "menu_item_save",
                .args = {{"id", ArgType::Text},
                         {"name", ArgType::Text},
                         {"category", ArgType::Text, false},
                         {"price", ArgType::Any, false},
                         {"taxPercent", ArgType::Any, false},
                         {"linkMode", ArgType::Text, false},
                         {"inventoryItemId", ArgType::Text, false},
                         {"recipe", ArgType::Array, false}},
                .permission = kEditRestaurant,
                .run = [s](const json::object& args) {
                  // An absent linkMode means simple. Any other unknown text is refused before the
                  // item is read, so the comparison with "recipe" below has just two cases to tell
                  // apart.
                  const std::string mode = optional_text_arg(args, "linkMode").value_or("simple");
                  if (mode != "simple" && mode != "recipe")
                    refuse("linkMode must be simple or recipe");
                  // Filled by position. recipe_arg runs in both modes, so a malformed recipe row
                  // is refused even when linkMode is simple.
                  const MenuItemInput input{text_arg(args, "id"),
                                            text_arg(args, "name"),
                                            optional_text_arg(args, "category").value_or(""),
                                            optional_number_arg(args, "price"),
                                            optional_number_arg(args, "taxPercent"),
                                            mode == "recipe",
                                            optional_text_arg(args, "inventoryItemId").value_or(""),
                                            recipe_arg(args)};
                  const auto change = write_change(
                      s, [&](const json::object& doc) { return save_menu_item(doc, input); },
                      [](const auto& done) {
                        // The id is read from the saved record and noted twice, as the entity id
                        // and as menuItemId in the metadata.
                        const std::string id = store::record_id(done.item);
                        return AuditNote{
                            "system",
                            done.created ? "create" : "update",
                            std::string("Menu item ") + (done.created ? "created: " : "updated: ") +
                                store::text_or_empty(done.item, menu_field::kName),
                            {.entity_id = id, .metadata = json::object{{"menuItemId", id}}}};
                      });
                  return json::value(change.item);
                }});
  registry.add(
      {.name = "menu_item_set_active",
       .args = {{"id", ArgType::Text}, {"active", ArgType::Bool}},
       .permission = kEditRestaurant,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "id");
         const bool active = bool_arg(args, "active");
         // One command switches both ways: active true is audited as restore, false as delete. The
         // changed record is answered in either case.
         const auto change = write_change(
             s, [&](const json::object& doc) { return set_menu_item_active(doc, id, active); },
             [&](const auto& done) {
               const std::string name = store::text_or_empty(done.item, menu_field::kName);
               return AuditNote{"system",
                                active ? "restore" : "delete",
                                (active ? "Menu item restored: " : "Menu item disabled: ") + name,
                                {.entity_id = id}};
             });
         return json::value(change.item);
       }});
  registry.add({.name = "menu_stock_requirement",
                .args = {{"lines", ArgType::Array}},
                .permission = kViewRestaurant,
                .run = [s](const json::object& args) {
                  // Works out what the given order lines need without writing anything, which is
                  // why the view permission is enough. The answer is one object with the ids from
                  // stock_requirement as keys and the quantities as values, such as {"rstk_1":
                  // 0.6}.
                  const auto lines = order_lines_from(list_arg(args, "lines"));
                  const json::array items = record_list(s.store().document(), key::kMenuItems);
                  json::object need;
                  for (const auto& [id, qty] : stock_requirement(items, lines))
                    need[id] = store::number_value(qty);
                  return json::value(std::move(need));
                }});
}

}  // namespace

// The braces fill ListCommandNames in the order add, rename, delete, move, and ListAudit in the
// order list, added, renamed, deleted, answer flag. Two swapped strings would still compile but
// tie a command name to the wrong action.
void add_restaurant_commands(bridge::Registry& registry, RestaurantServices services) {
  add_stock_commands(registry, services);
  add_menu_commands(registry, services);
  add_named_list_commands(registry, services,
                          {"restaurant_stock_category_add", "restaurant_stock_category_rename",
                           "restaurant_stock_category_delete", "restaurant_stock_category_move"},
                          {&kStockCategories, "Stock category added: ", "Stock category renamed: ",
                           "Stock category deleted: ", true});
  add_named_list_commands(
      registry, services,
      {"restaurant_stock_unit_add", "restaurant_stock_unit_rename", "restaurant_stock_unit_delete",
       "restaurant_stock_unit_move"},
      {&kStockUnits, "Stock unit added: ", "Stock unit renamed: ", "Stock unit deleted: ", true});
  // The final false makes menu_category_add answer the sorted list. The rename stem has no colon,
  // because quoted_rename puts the old name in quotes straight after it.
  add_named_list_commands(
      registry, services,
      {"menu_category_add", "menu_category_rename", "menu_category_delete", "menu_category_move"},
      {&kMenuCategories, "Menu category added: ", "Renamed category ",
       "Deleted category: ", false});
}

void add_restaurant_commands(bridge::Registry& registry) {
  add_restaurant_commands(registry, {&store::app_data_store, &store::app_audit_logger});
}

}  // namespace roomvale::restaurant
