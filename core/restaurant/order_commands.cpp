/*
 * Registers the restaurant's order, document and settings commands with the bridge. A handler
 * reads its arguments and then answers from the store or changes it. Order changes go through
 * write_order_change: one lambda computes the change on the document current at the write, a
 * second one words the audit note, and the changed order is the answer. The order commands read
 * their arguments before the write, so a malformed one is refused before it begins. Handlers hold
 * their own copy of the services, since they run after registration has returned.
 */
#include "core/restaurant/order_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/refuse.hpp"
#include "core/documents/prepared_document.hpp"
#include "core/json/json_text.hpp"
#include "core/messaging/message_body.hpp"
#include "core/restaurant/audited_write.hpp"
#include "core/restaurant/menu_rules.hpp"
#include "core/restaurant/order_documents.hpp"
#include "core/restaurant/order_operations.hpp"
#include "core/restaurant/order_pricing.hpp"
#include "core/restaurant/order_record.hpp"
#include "core/restaurant/order_views.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/user.hpp"

namespace roomvale::restaurant {
namespace {

namespace json = boost::json;
namespace key = store::key;
namespace of = order_field;
using access::permission::kEditRestaurant;
using access::permission::kManageSettings;
using access::permission::kViewRestaurant;
// What the order screen shows for a discount it could not read.
constexpr const char* kDiscountRefusal = "Discount must be a number of 0 or more";
using bridge::ArgType;
using bridge::bool_arg;
using bridge::list_arg;
using bridge::number_arg;
using bridge::optional_finite_arg;
using bridge::optional_text_arg;
using bridge::text_arg;
using store::record_list;

// Asks for the user at the time of the call, so a handler names whoever is signed in when it runs,
// not when it was registered. When current_user gives no object, the name is empty text and the
// command goes on.
std::string display_name(const OrderServices& s) {
  const json::value user = s.sign_in().current_user();
  const json::object* fields = user.if_object();
  return fields ? store::text_or_empty(*fields, store::user_field::kDisplayName) : "";
}

// Writes two decimals whatever the amount, so 12.5 becomes "12.50" and 200 becomes "200.00".
// snprintf keeps the text within the buffer.
std::string money_text(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// One write: the change computed on the current document, committed whole
// with its audit entry.
template <typename Compute, typename Describe>
auto write_order_change(const OrderServices& s, Compute compute, Describe describe) {
  // Both callables have run by the time write_audited returns, which is why callers may pass
  // lambdas that capture their locals by reference. The result's set has been moved into the write
  // by then, so callers use its other members.
  return write_audited(s.store(), s.audit(), std::move(compute), std::move(describe));
}

// The common part of the metadata for adding items and for voiding; the callers put their own
// flag, addOn or voided, beside the id.
json::object order_audit_meta(const std::string& id) { return json::object{{"orderId", id}}; }

// The stored value goes through settings_from and back through settings_record, so the answer has
// the same form as the record that restaurant_settings_save stores and returns.
json::object settings_answer(store::DataStore& data) {
  return settings_record(settings_from(data.read(key::kRestaurantSettings)));
}

void add_pos_commands(bridge::Registry& registry, const OrderServices& s) {
  registry.add({.name = "restaurant_cart_price",
                .args = {{"lines", ArgType::Array}, {"discount", ArgType::Any, false}},
                .permission = kViewRestaurant,
                .run = [s](const json::object& args) {
                  // Prices the lines against the menu and settings as they stand now and stores
                  // nothing. The discount is declared as Any, which leaves reading it to
                  // optional_finite_arg and its refusal text; with no value it counts as 0.
                  // Placing an order reads lines and discount the same way.
                  const json::object& doc = s.store().document();
                  const PricedCart cart = price_cart(
                      record_list(doc, key::kMenuItems),
                      settings_from(s.store().read(key::kRestaurantSettings)),
                      order_lines_from(list_arg(args, "lines")),
                      optional_finite_arg(args, "discount", kDiscountRefusal).value_or(0),
                      Clock::iso_utc(Clock::now_ms()));
                  return json::value(json::object{{"lines", cart.lines},
                                                  {"subtotal", store::number_value(cart.subtotal)},
                                                  {"tax", store::number_value(cart.tax)},
                                                  {"discount", store::number_value(cart.discount)},
                                                  {"total", store::number_value(cart.total)}});
                }});
  registry.add(
      {.name = "restaurant_order_place",
       .args = {{"type", ArgType::Text},
                {"paymentType", ArgType::Text},
                {"lines", ArgType::Array},
                {"discount", ArgType::Any, false},
                {"paymentMode", ArgType::Text, false},
                {"bookingId", ArgType::Text, false},
                {"customerId", ArgType::Text, false},
                {"customerName", ArgType::Text, false},
                {"customerPhone", ArgType::Text, false},
                {"tableNo", ArgType::Text, false},
                {"waiterName", ArgType::Text, false}},
       .permission = kEditRestaurant,
       .run = [s](const json::object& args) {
         // PlaceInput is filled by position, so these values must keep the order of its members;
         // many neighbours are texts, and two swapped ones would still compile. Optional texts
         // that are absent arrive empty. The last value is the signed-in user's name, which is
         // taken from the sign-in and not from the arguments.
         const PlaceInput input{text_arg(args, "type"),
                                text_arg(args, "paymentType"),
                                order_lines_from(list_arg(args, "lines")),
                                optional_finite_arg(args, "discount", kDiscountRefusal).value_or(0),
                                optional_text_arg(args, "paymentMode").value_or(""),
                                optional_text_arg(args, "bookingId").value_or(""),
                                optional_text_arg(args, "customerId").value_or(""),
                                optional_text_arg(args, "customerName").value_or(""),
                                optional_text_arg(args, "customerPhone").value_or(""),
                                optional_text_arg(args, "tableNo").value_or(""),
                                optional_text_arg(args, "waiterName").value_or(""),
                                display_name(s)};
         // place_order runs inside the write, on the document as it is at that moment, and the
         // clock is read there as well. Only the input was prepared beforehand.
         const auto change = write_order_change(
             s, [&](const json::object& doc) { return place_order(doc, input, Clock::now_ms()); },
             [&](const OrderChange& done) {
               // The input carries neither id nor reference, so the note takes both from the
               // finished order. The amount also comes from the result, while the two types are
               // repeated as they were given.
               const std::string id = store::record_id(done.order);
               const std::string reference = store::text_or_empty(done.order, of::kReference);
               return AuditNote{"system",
                                "create",
                                "Restaurant order " + reference + " (" + input.payment_type +
                                    ") — ₹" + roomvale::json::number_text(done.amount),
                                {.entity_id = id,
                                 .amount = done.amount,
                                 .metadata = json::object{{"orderId", id},
                                                          {"type", input.type},
                                                          {"paymentType", input.payment_type}}}};
             });
         return json::value(change.order);
       }});
  registry.add({.name = "restaurant_tab_add_items",
                .args = {{"orderId", ArgType::Text}, {"lines", ArgType::Array}},
                .permission = kEditRestaurant,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "orderId");
                  const auto lines = order_lines_from(list_arg(args, "lines"));
                  // Set while the change is computed and read when the note is made, so it has to
                  // live outside both lambdas. A tab that grows from 3 to 5 lines is noted as "+2
                  // item(s)".
                  std::size_t before = 0;
                  const auto change = write_order_change(
                      s,
                      [&](const json::object& doc) {
                        const json::array& orders = record_list(doc, key::kRestaurantOrders);
                        // Counted before add_to_tab and within the same write, so the count
                        // belongs to the very document the lines are added to. For an unknown id
                        // it stays 0 and the case is left to add_to_tab.
                        if (const auto at = find_order(orders, id))
                          before = order_lines(orders[*at].get_object()).size();
                        return add_to_tab(doc, id, lines, Clock::now_ms());
                      },
                      [&](const OrderChange& done) {
                        const std::size_t added = order_lines(done.order).size() - before;
                        json::object meta = order_audit_meta(id);
                        meta["addOn"] = true;
                        return AuditNote{
                            "system",
                            "update",
                            "Tab " + store::text_or_empty(done.order, of::kReference) + ": +" +
                                std::to_string(added) + " item(s)",
                            {.entity_id = id, .amount = done.amount, .metadata = std::move(meta)}};
                      });
                  return json::value(change.order);
                }});
  registry.add(
      {.name = "restaurant_tab_pay",
       .args = {{"orderId", ArgType::Text}, {"amount", ArgType::Any}, {"mode", ArgType::Text}},
       .permission = kEditRestaurant,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "orderId");
         // The amount is declared as Any, so a value that cannot be read is refused here with its
         // own text. Whatever depends on the tab itself is left to pay_tab, which sees the current
         // document.
         const double amount = number_arg(args, "amount", "Enter a valid amount");
         const std::string mode = text_arg(args, "mode");
         // write_audited takes the keys to commit from a member called set at the top of the
         // result, but TabPayment keeps them inside its change. Paid lifts set to where it is
         // looked for and carries the payment along for the note and the answer.
         struct Paid {
           json::object set;
           TabPayment payment;
         };
         const auto paid = write_order_change(
             s,
             [&](const json::object& doc) {
               TabPayment payment = pay_tab(doc, id, amount, mode, Clock::now_ms());
               // Only set is moved out; the order, the payment id and the settled flag stay in
               // payment, and the note and the answer read them from there.
               json::object set = std::move(payment.change.set);
               return Paid{std::move(set), std::move(payment)};
             },
             [&](const Paid& done) {
               // This is the order after the payment, so its balance is what remains: 200 paid
               // with 50 still owing reads "payment ₹200.00 (balance ₹50.00)".
               const json::object& order = done.payment.change.order;
               return AuditNote{"system",
                                "update",
                                "Tab " + store::text_or_empty(order, of::kReference) +
                                    ": payment ₹" + money_text(amount) + " (balance ₹" +
                                    money_text(order_money(order, of::kBalance)) + ")",
                                {.entity_id = id,
                                 .amount = amount,
                                 .metadata = json::object{{"orderId", id},
                                                          {"paymentId", done.payment.payment_id},
                                                          {"settled", done.payment.settled}}}};
             });
         return json::value(paid.payment.change.order);
       }});
  registry.add(
      {.name = "restaurant_order_void",
       .args = {{"orderId", ArgType::Text}},
       .permission = kEditRestaurant,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "orderId");
         // Only the id is passed in, so void_order works on the order as it stands in the write
         // and not on a copy the caller may have been showing. The voided flag in the metadata
         // tells this entry from a refund, which is logged under the same "delete" action.
         const auto change = write_order_change(
             s, [&](const json::object& doc) { return void_order(doc, id, Clock::now_ms()); },
             [&](const OrderChange& done) {
               json::object meta = order_audit_meta(id);
               meta["voided"] = true;
               return AuditNote{
                   "system",
                   "delete",
                   "Voided restaurant order " + store::text_or_empty(done.order, of::kReference),
                   {.entity_id = id, .amount = done.amount, .metadata = std::move(meta)}};
             });
         return json::value(change.order);
       }});
  registry.add(
      {.name = "restaurant_order_refund",
       .args = {{"orderId", ArgType::Text}},
       .permission = kEditRestaurant,
       .run = [s](const json::object& args) {
         const std::string id = text_arg(args, "orderId");
         const auto change = write_order_change(
             s, [&](const json::object& doc) { return refund_order(doc, id, Clock::now_ms()); },
             [&](const OrderChange& done) {
               // Records the mode of the order's first payment, or "Cash" when first_payment_mode
               // finds none. The amount in the text and in the entry is the one refund_order
               // reports, not one the caller sent.
               return AuditNote{
                   "system",
                   "delete",
                   "Refunded restaurant order " + store::text_or_empty(done.order, of::kReference) +
                       " (₹" + roomvale::json::number_text(done.amount) + ")",
                   {.entity_id = id,
                    .amount = done.amount,
                    .metadata =
                        json::object{{"orderId", id},
                                     {"mode", first_payment_mode(done.order).value_or("Cash")}}}};
             });
         return json::value(change.order);
       }});
}

void add_read_commands(bridge::Registry& registry, const OrderServices& s) {
  registry.add({.name = "restaurant_tabs_open",
                .args = {{"bookingId", ArgType::Text, false}},
                .permission = kViewRestaurant,
                .run = [s](const json::object& args) {
                  // Without a bookingId, open_tabs gets an empty text, the same value
                  // restaurant_pos_data passes for its openTabs.
                  return json::value(open_tabs(s.store().document(),
                                               optional_text_arg(args, "bookingId").value_or("")));
                }});
  registry.add(
      {.name = "restaurant_order_history",
       .args = {{"search", ArgType::Text, false}, {"status", ArgType::Text, false}},
       .permission = kViewRestaurant,
       .run = [s](const json::object& args) {
         const std::string status = optional_text_arg(args, "status").value_or("");
         // An absent status has become empty text and passes. Any other unknown word is refused
         // here, so a misspelt status does not reach order_history as a filter.
         if (!status.empty() && status != order_status::kPaid && status != order_status::kVoided)
           refuse("status must be empty, paid or voided");
         return json::value(order_history(s.store().document(),
                                          optional_text_arg(args, "search").value_or(""), status));
       }});
  registry.add(
      {.name = "restaurant_pos_data",
       .permission = kViewRestaurant,
       .run = [s](const json::object&) {
         // Items, categories, guests and open tabs are all worked out from this one document, so a
         // single answer fills the screen with parts that fit together.
         const json::object& doc = s.store().document();
         const json::array items = record_list(doc, key::kMenuItems);
         json::array categories;
         // The categories come from the full item list, inactive items included, while the
         // answer's items are the active ones only. A category can therefore be listed with
         // nothing for sale in it, for example after its only item was switched off.
         for (auto& name : effective_categories(record_list(doc, key::kMenuCategories), items))
           categories.emplace_back(name);
         // Empty category and search texts narrow nothing, so items_for_sale applies only its
         // active test.
         return json::value(json::object{{"items", items_for_sale(items, "", "")},
                                         {"categories", std::move(categories)},
                                         {"settings", settings_answer(s.store())},
                                         {"guests", checked_in_guests(doc)},
                                         {"openTabs", orders_with_names(open_tabs(doc, ""), doc)},
                                         {"userName", display_name(s)}});
       }});
  registry.add({.name = "restaurant_customer_suggest",
                .args = {{"name", ArgType::Text, false}, {"phone", ArgType::Text, false}},
                .permission = kViewRestaurant,
                .run = [s](const json::object& args) {
                  // Name and phone may each be missing and are then passed as empty text, so the
                  // caller can ask with just one of them.
                  return json::value(customer_suggestions(
                      s.store().document(), optional_text_arg(args, "name").value_or(""),
                      optional_text_arg(args, "phone").value_or("")));
                }});
}

// Returns a copy, so a handler's order does not depend on the document staying as it is. An
// unknown id ends the command with a Failed error that names it, which keeps the callers free of a
// check of their own.
json::object held_order(store::DataStore& data, const std::string& id) {
  const json::array& orders = record_list(data.document(), key::kRestaurantOrders);
  const auto at = find_order(orders, id);
  if (!at) throw CommandError(ErrorKind::Failed, "Order " + id + " not found");
  return orders[*at].get_object();
}

void add_document_commands(bridge::Registry& registry, const OrderServices& s) {
  registry.add({.name = "restaurant_order_document",
                .args = {{"orderId", ArgType::Text},
                         {"type", ArgType::Text, false},
                         {"fromLine", ArgType::WholeNumber, false}},
                .permission = kViewRestaurant,
                .run = [s](const json::object& args) {
                  const json::object order = held_order(s.store(), text_arg(args, "orderId"));
                  const json::object& doc = s.store().document();
                  // Read once and given to both the description and the kitchen ticket, so the two
                  // carry the same moment.
                  const std::int64_t now = Clock::now_ms();
                  auto description =
                      order_description(doc, order, optional_text_arg(args, "type").value_or(""),
                                        now, display_name(s));
                  const auto from_line = bridge::optional_whole_arg(args, "fromLine");
                  // The kind is taken from the finished description and not from the argument,
                  // which may be absent; order_description settles it.
                  const bool kot = description.type == documents::document_type::kKot;
                  // This can be judged only once the kind is known. For another kind of document
                  // fromLine is refused, not silently ignored.
                  if (from_line && !kot) refuse("fromLine is for the kitchen ticket");
                  const std::string format = order_document_format(description.type, doc);
                  // A kitchen ticket is prepared with the half_a4 setup whatever its own format
                  // is, and that format is handed over as layout further down. For the other kinds
                  // the format itself names the setup.
                  auto config = documents::builtin_print_config(kot ? "half_a4" : format);
                  // The kitchen's ticket carries no money.
                  if (kot) config.show_finance_details = false;
                  json::object paper = documents::prepare_document(
                      description, config,
                      store::company_details_from(s.store().read(key::kCompanyDetails)));
                  // The ticket's parts are added to the finished paper, so this has to follow
                  // prepare_document. Without a fromLine, kitchen_ticket is given 0.
                  if (kot) {
                    paper["layout"] = format;
                    paper["ticket"] =
                        kitchen_ticket(doc, order, from_line.value_or(0), now, display_name(s));
                  }
                  return json::value(std::move(paper));
                }});
  registry.add({.name = "restaurant_order_share",
                .args = {{"orderId", ArgType::Text}},
                .permission = kViewRestaurant,
                .run = [s](const json::object& args) {
                  const json::object order = held_order(s.store(), text_arg(args, "orderId"));
                  const json::object& doc = s.store().document();
                  // Nothing is sent from here: the answer holds the message text with the
                  // contact's email and phone, and opening a channel is left to the caller.
                  const OrderContact contact = order_contact(doc, order);
                  return json::value(
                      json::object{{"body", messaging::message_body(order_message(doc, order))},
                                   {"email", contact.email},
                                   {"phone", contact.phone}});
                }});
}

void add_settings_commands(bridge::Registry& registry, const OrderServices& s) {
  registry.add({.name = "restaurant_settings_get", .run = [s](const json::object&) {
                  return json::value(settings_answer(s.store()));
                }});
  registry.add({.name = "restaurant_settings_save",
                .args = {{"taxEnabled", ArgType::Bool},
                         {"kotPrintEnabled", ArgType::Bool},
                         {"defaultTaxPercent", ArgType::Any},
                         {"defaultPrintFormat", ArgType::Text}},
                .permission = kManageSettings,
                .run = [s](const json::object& args) {
                  // Starts from a fresh RestaurantSettings and not from the stored one, so a save
                  // replaces the whole record. A setting added to the struct also needs an
                  // argument here, or each save would put it back to its default.
                  RestaurantSettings settings;
                  settings.tax_enabled = bool_arg(args, "taxEnabled");
                  settings.kot_print_enabled = bool_arg(args, "kotPrintEnabled");
                  // An unreadable entry in the field is stored as 0.
                  settings.default_tax_percent =
                      optional_finite_arg(args, "defaultTaxPercent",
                                          "Default tax % must be between 0 and 100")
                          .value_or(0);
                  // Both ends are allowed: 0 and 100 are stored, while -1 and 100.5 are refused.
                  if (settings.default_tax_percent < 0 || settings.default_tax_percent > 100)
                    refuse("Default tax % must be between 0 and 100");
                  settings.default_print_format = text_arg(args, "defaultPrintFormat");
                  // The accepted formats are spelled out again in the refusal text, so a new
                  // format has to be added in both places.
                  if (settings.default_print_format != "half_a4" &&
                      settings.default_print_format != "a4" &&
                      settings.default_print_format != kRollFormat)
                    refuse("Receipt format must be half_a4, a4 or roll_80mm");
                  json::object record = settings_record(settings);
                  // The store is given the record before it is moved into the answer; the other
                  // way round, an emptied record would be saved.
                  s.store().save(key::kRestaurantSettings, record);
                  return json::value(std::move(record));
                }});
}

}  // namespace

// Lets the caller choose the services the commands work on. The handlers copy only this small
// bundle, so the store, audit logger and sign-in behind it must live as long as the commands can
// run.
void add_order_commands(bridge::Registry& registry, OrderServices services) {
  add_pos_commands(registry, services);
  add_read_commands(registry, services);
  add_document_commands(registry, services);
  add_settings_commands(registry, services);
}

void add_order_commands(bridge::Registry& registry) {
  // Binds the commands to the application's own services. The bundle is filled by position: store,
  // audit logger, sign-in.
  add_order_commands(registry,
                     {&store::app_data_store, &store::app_audit_logger, &access::app_sign_in});
}

}  // namespace roomvale::restaurant
