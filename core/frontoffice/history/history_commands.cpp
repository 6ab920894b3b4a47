/*
 * Registers the bridge commands for stay history, booking deletion, the booking counter, voided
 * bookings and booking repairs. A handler reads its arguments, calls a function that works on the
 * store's document, and wraps the outcome as JSON. Handlers that write build a set of changed
 * keys, give it to the audit log together with the current document, and then return it from the
 * store's write callback, so the change and its audit entry travel together. The history views and
 * the repair commands share one group of cached indexes, which the registered handlers keep alive.
 */
#include "core/frontoffice/history/history_commands.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/diagnostics.hpp"
#include "core/common/refuse.hpp"
#include "core/frontoffice/history/history_deletion.hpp"
#include "core/frontoffice/history/history_indexes.hpp"
#include "core/frontoffice/history/history_view.hpp"
#include "core/frontoffice/maintenance/maintenance_counter.hpp"
#include "core/frontoffice/maintenance/maintenance_repair.hpp"
#include "core/frontoffice/maintenance/maintenance_voids.hpp"
#include "core/store/app_store.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/derived_cache.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/voided_booking.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
namespace permission = access::permission;
using bridge::ArgType;
using bridge::optional_text_arg;
using bridge::text_arg;
using Change = store::DataStore::Change;

// The indexes of one registry's commands, rebuilt when their keys change.
struct HistoryCaches {
  // The cache's size parameter comes from the key list itself, so adding a key there needs no
  // second edit here. An index that starts reading another document key must have that key in its
  // list, or it would go stale unnoticed.
  store::DerivedCache<HistoryStays, kHistoryStayKeys.size()> stays{kHistoryStayKeys};
  store::DerivedCache<CheckoutBalanceIndex, kCheckoutBalanceKeys.size()> balances{
      kCheckoutBalanceKeys};

  // The cache calls history_stays when it has to build the index. The result is a reference, so
  // use it within the running command and fetch it again in the next one instead of storing it.
  const HistoryStays& stays_of(store::DataStore& store) { return stays.get(store, history_stays); }
  const CheckoutBalanceIndex& balances_of(store::DataStore& store) {
    return balances.get(store, checkout_balance_index);
  }
};
using Caches = std::shared_ptr<HistoryCaches>;

// Turns the arguments into a query with defaults: range "all", no search, no sort column,
// ascending. The report command declares no sort arguments, so it normally runs with those sort
// defaults.
HistoryQuery history_query(const json::object& args) {
  HistoryQuery query;
  query.range = optional_text_arg(args, "range").value_or("all");
  query.from = optional_text_arg(args, "from");
  query.to = optional_text_arg(args, "to");
  query.search = optional_text_arg(args, "search").value_or("");
  query.sort_column = optional_text_arg(args, "sortColumn").value_or("");
  query.sort_direction = optional_text_arg(args, "sortDirection").value_or("asc");
  // Refuses stray dates instead of ignoring them: range "all" with a `from` date is an error, not
  // an unfiltered list. A custom range lacking one or both dates passes this check.
  if (query.range != "custom" && (query.from || query.to))
    refuse("Dates are taken for the custom range only");
  return query;
}

// The handlers run long after this function has returned, so they capture the services and the
// shared cache pointer by value; capturing the reference parameters by reference would leave them
// dangling.
void add_history_view_commands(bridge::Registry& registry, const FrontOfficeServices& s,
                               const Caches& caches) {
  const std::vector<bridge::ArgSpec> filter{{"range", ArgType::Text},
                                            {"from", ArgType::Text, false},
                                            {"to", ArgType::Text, false},
                                            {"search", ArgType::Text, false}};
  // The list's arguments start as a copy of the report's, so a filter added above reaches both
  // commands.
  auto sorted = filter;
  sorted.push_back({"sortColumn", ArgType::Text, false});
  sorted.push_back({"sortDirection", ArgType::Text, false});
  registry.add({.name = "history_list",
                .args = sorted,
                .permission = permission::kViewReception,
                .run = [s, caches](const json::object& args) {
                  // Parsed before the store is touched, so a bad query is refused without building
                  // an index.
                  const auto query = history_query(args);
                  auto& store = s.store();
                  return json::value(history_list(store.document(), query, Clock::now_ms(),
                                                  &caches->stays_of(store)));
                }});
  registry.add({.name = "history_report",
                .args = filter,
                .permission = permission::kViewReception,
                .run = [s, caches](const json::object& args) {
                  const auto query = history_query(args);
                  auto& store = s.store();
                  // The same cached stays serve the list and the report, so running one after the
                  // other on unchanged data needs no rebuild.
                  const auto& stays = caches->stays_of(store);
                  return json::value(
                      history_report(store.document(), query, Clock::now_ms(), &stays));
                }});
  registry.add(
      {.name = "booking_delete",
       .args = {{"id", ArgType::Text}, {"passkey", ArgType::Text, false}},
       .permission = permission::kDeleteBooking,
       .run = [s](const json::object& args) {
         // The lock only decides whether the passkey is asked: both paths
         // keep the void record and the audit entry.
         s.passkey().require_if_locked(optional_text_arg(args, "passkey"),
                                       "Incorrect security passkey");
         const std::string id = text_arg(args, "id");
         // Declared outside the write callback because the reply below needs its count and void id
         // after the write has finished.
         BookingDeletion deletion;
         // The deletion is worked out from the document the write hands in. The audit entry must
         // be recorded before the set is moved into the change; the move takes the set alone, so
         // the other fields stay readable for the reply.
         s.store().write([&](const json::object& current) {
           deletion = delete_booking(current, id, Clock::now_ms());
           s.audit().record_in(
               deletion.set, current, "booking", "delete",
               "Deleted booking " + id + " — " +
                   (deletion.guest_name.empty() ? std::string("Guest") : deletion.guest_name),
               {.entity_id = id,
                .metadata = json::object{{"removedTransactions", deletion.removed_transactions},
                                         {"status", deletion.status}}});
           return Change{std::move(deletion.set), nullptr};
         });
         const auto removed = deletion.removed_transactions;
         return json::value(
             json::object{{"removedTransactions", removed}, {"voidId", deletion.void_id}});
       }});
}

// Reading the counter needs the admin view permission, while setting it needs the right to manage
// settings. Both commands answer with the same status object.
void add_counter_commands(bridge::Registry& registry, const FrontOfficeServices& s) {
  registry.add({.name = "booking_counter_get",
                .permission = permission::kViewAdmin,
                .run = [s](const json::object&) {
                  return json::value(booking_counter_status(s.store().document()));
                }});
  // The value is accepted as any JSON type and handed on raw, which leaves its interpretation to
  // booking_counter_override.
  registry.add(
      {.name = "booking_counter_set",
       .args = {{"value", ArgType::Any}},
       .permission = permission::kManageSettings,
       .run = [s](const json::object& args) {
         s.store().write([&](const json::object& current) {
           const auto change = booking_counter_override(current, args.at("value"), Clock::now_ms());
           // Taken from the document as it stood before the change, so the audit entry shows how
           // many bookings were on file when the counter was moved.
           const auto on_file = booking_counter_status(current).at("bookingsOnFile");
           // std::to_string on a double prints six decimals, so 42 would appear in the audit text
           // as "42.000000"; the cast makes it "42".
           const auto whole = [](double n) { return std::to_string(static_cast<long long>(n)); };
           json::object set;
           set[store::key::kBookingCounter] = store::number_value(change.to);
           s.audit().record_in(set, current, "system", "config",
                               "Booking counter manually set to " + whole(change.to) + " (was " +
                                   whole(change.from) + ")",
                               {.metadata = json::object{{"from", store::number_value(change.from)},
                                                         {"to", store::number_value(change.to)},
                                                         {"bookings", on_file}}});
           return Change{std::move(set), nullptr};
         });
         // Read again after the write, so the reply shows the stored counter rather than the
         // requested value.
         return json::value(booking_counter_status(s.store().document()));
       }});
}

// Restoring and stubbing follow one pattern: a VoidResolution is filled inside the write, its set
// is moved into the change, and its remaining fields feed the audit entry and the reply. Listing
// needs a lower permission than either of these.
void add_void_commands(bridge::Registry& registry, const FrontOfficeServices& s) {
  registry.add({.name = "voided_bookings_list",
                .permission = permission::kViewAdmin,
                .run = [s](const json::object&) {
                  return json::value(voided_bookings_list(s.store().document()));
                }});
  registry.add({.name = "voided_booking_restore",
                .args = {{"id", ArgType::Text}},
                .permission = permission::kManageSettings,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  VoidResolution done;
                  s.store().write([&](const json::object& current) {
                    done = restore_voided_booking(current, id, Clock::now_ms());
                    // The audit entry is filed under the restored booking's id, not the void's id
                    // that the command received. The void time is copied from the resolved record,
                    // so the entry says when the booking had been voided.
                    s.audit().record_in(
                        done.set, current, "booking", "restore",
                        "Restored booking " + done.booking_id + " from void register",
                        {.entity_id = done.booking_id,
                         .metadata = json::object{
                             {"customerName", done.guest_name},
                             {"voidedAt", store::text_or_empty(done.record,
                                                               store::voided_field::kDeletedAt)}}});
                    return Change{std::move(done.set), nullptr};
                  });
                  return json::value(json::object{{"bookingId", done.booking_id},
                                                  {"transactions", done.transactions}});
                }});
  registry.add({.name = "voided_booking_stub",
                .args = {{"id", ArgType::Text},
                         {"guestName", ArgType::Text},
                         {"amount", ArgType::Text},
                         {"note", ArgType::Text}},
                .permission = permission::kManageSettings,
                .run = [s](const json::object& args) {
                  const std::string id = text_arg(args, "id");
                  // Filled by position, so the order of the texts must match the fields of
                  // StubForm. The amount is still text at this point.
                  const StubForm form{text_arg(args, "guestName"), text_arg(args, "amount"),
                                      text_arg(args, "note")};
                  VoidResolution done;
                  s.store().write([&](const json::object& current) {
                    done = stub_voided_booking(current, id, form, Clock::now_ms());
                    // A reference into done.record, valid through the callback because only
                    // done.set is moved out. The stub must hold guestName and note, since at()
                    // throws on a missing key; the amount alone may be absent.
                    const auto& stub = done.record.at(store::voided_field::kManualStub).as_object();
                    store::AuditOptions options{
                        .metadata = json::object{
                            {"guestName", stub.at("guestName")},
                            {"note", stub.at("note")},
                            {"voidedAt",
                             store::text_or_empty(done.record, store::voided_field::kDeletedAt)}}};
                    // The audit amount is set only when the stub stores one, so a stub with just a
                    // note records no amount rather than 0. to_number also accepts a whole number
                    // such as 500, which a strict read as double would reject.
                    if (const auto* amount = stub.if_contains("amount"))
                      options.amount = amount->to_number<double>();
                    s.audit().record_in(
                        done.set, current, "booking", "other",
                        "Stubbed void " + done.booking_id + " — " +
                            (done.guest_name.empty() ? std::string("note only") : done.guest_name),
                        options);
                    return Change{std::move(done.set), nullptr};
                  });
                  // The reply is the whole void record including its new stub, unlike the restore
                  // command, which returns the booking id and the transactions.
                  return json::value(done.record);
                }});
}

// The audit command reports issues and changes nothing; the apply command takes the ids of chosen
// issues. Both pass the same cached balance index, so they judge bookings by the same balances.
void add_repair_commands(bridge::Registry& registry, const FrontOfficeServices& s,
                         const Caches& caches) {
  registry.add({.name = "booking_repair_audit",
                .permission = permission::kViewAdmin,
                .run = [s, caches](const json::object&) {
                  auto& store = s.store();
                  return json::value(
                      booking_repair_audit(store.document(), &caches->balances_of(store)));
                }});
  registry.add({.name = "booking_repair_apply",
                .args = {{"issueIds", ArgType::Array}},
                .permission = permission::kManageSettings,
                .run = [s, caches](const json::object& args) {
                  // An entry that is not a text is refused here, before any repair is worked out.
                  const std::vector<std::string> ids =
                      bridge::text_list_arg(args, "issueIds", "Issue ids must be texts");
                  // The core thread is the one write queue: what this audit finds is
                  // the data the write commits, so a ticked issue that is gone (a
                  // stuck room since taken by a guest) is skipped.
                  auto& store = s.store();
                  // Unlike the other writing commands, this one computes its set before the write
                  // starts and the callback commits it as is. That holds only while nothing else
                  // writes in between, so no other write may be placed between this call and the
                  // one below.
                  RepairResult result =
                      booking_repair_apply(store.document(), ids, &caches->balances_of(store));
                  // With nothing applied, no write takes place and no audit entry is added; the
                  // caller still gets a normal reply with applied 0.
                  if (result.applied > 0) {
                    s.store().write([&](const json::object& current) {
                      json::array kinds;
                      for (const auto& kind : result.kinds) kinds.emplace_back(kind);
                      // The rooms and bookings are copied into the metadata, not moved, because
                      // the reply after the write still needs them. They may be moved there, as
                      // their last use.
                      s.audit().record_in(
                          result.set, current, "system", "update",
                          "Booking audit: applied " + std::to_string(result.applied) + " repair(s)",
                          {.metadata = json::object{{"kinds", std::move(kinds)},
                                                    {"rooms", result.rooms},
                                                    {"bookings", result.bookings}}});
                      return Change{std::move(result.set), nullptr};
                    });
                  }
                  return json::value(json::object{{"applied", result.applied},
                                                  {"rooms", std::move(result.rooms)},
                                                  {"bookings", std::move(result.bookings)}});
                }});
}

}  // namespace

// One cache group is made per call, so separate registries do not share indexes. The handlers hold
// it through the shared pointer, and it is freed when the last of them is gone.
void add_history_commands(bridge::Registry& registry, FrontOfficeServices services) {
  const auto caches = std::make_shared<HistoryCaches>();
  add_history_view_commands(registry, services, caches);
  add_counter_commands(registry, services);
  add_void_commands(registry, services);
  add_repair_commands(registry, services, caches);
}

// Convenience form that uses the application's own services; the overload above takes them from
// the caller, so other services can be supplied.
void add_history_commands(bridge::Registry& registry) {
  add_history_commands(registry, app_front_office_services());
}

}  // namespace roomvale::frontoffice
