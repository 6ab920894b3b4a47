/*
 * Connects check-out to the command registry: a list of checked-in stays, the values a session
 * starts with, previews of the folio and the invoice, and the finalising write. The previews parse
 * their arguments into a Settlement and recompute the folio from the store's current document on
 * each call, so no draft is held between commands. Finalising passes a Settlement to
 * finalize_checkout inside one store write, then builds its invoice from what that write produced.
 */
#include "core/frontoffice/checkout/checkout_commands.hpp"

#include <boost/json/object.hpp>

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/access/permission_catalog.hpp"
#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/common/date_text.hpp"
#include "core/common/diagnostics.hpp"
#include "core/frontoffice/checkout/checkout_finalize.hpp"
#include "core/frontoffice/checkout/checkout_folio.hpp"
#include "core/frontoffice/checkout/checkout_invoice.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/registration/registration_documents.hpp"
#include "core/store/app_store.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using access::permission::kViewBilling;
using bridge::ArgType;

// `sign_in` is a function, not a stored service, so the current user is looked up when an invoice
// is made and not when the commands are registered.
struct CheckoutServices {
  FrontOfficeServices office;
  std::function<const access::SignInService&()> sign_in;
};

// Shared by checkout_invoice and checkout_finalize, so a preview can be given exactly the
// arguments that will finalise it. checkout_folio declares a shorter list, without the reason,
// narration and payment mode, yet goes through the same read_settlement, which must accept their
// absence.
const std::vector<bridge::ArgSpec> kSettlementArgs = {{"bookingId", ArgType::Text},
                                                      {"checkOutDate", ArgType::Text, false},
                                                      {"checkOutTime", ArgType::Text, false},
                                                      {"discount", ArgType::Any, false},
                                                      {"discountReason", ArgType::Text, false},
                                                      {"narration", ArgType::Text, false},
                                                      {"paymentMode", ArgType::Text, false},
                                                      {"tabIds", ArgType::Array, false}};

// What the terminal starts a selected booking's session with.
json::value session(const CheckoutServices& s, const std::string& booking_id) {
  auto& store = s.office.store();
  const auto& document = store.document();
  const auto& booking =
      checked_in_booking(document, booking_id, &s.office.indexes->bookings(store));
  // Date and time come from one clock reading; two readings around midnight could pair the old
  // date with the new time.
  const std::int64_t now = Clock::now_ms();
  const auto guest = guest_of(document, booking, &s.office.indexes->customers(store));
  using store::booking_field::kDiscount;
  return json::object{
      {"checkOutDate", Clock::local_date(now)},
      {"checkOutTime", local_clock_text(now)},
      {"discount", store::number_value(store::booking_money(booking, kDiscount))},
      {"discountReason", store::text_or_empty(booking, store::booking_field::kDiscountReason)},
      {"narration", store::text_or_empty(booking, store::booking_field::kNarration)},
      {"guestName", guest.name},
      {"guestEmail", guest.email},
      {"guestPhone", guest.phone}};
}

// The settlement's booking in the store's current document, and its folio.
struct CurrentFolio {
  // A reference into the store's document, not a copy: use it before anything writes to the store.
  const json::object& booking;
  Folio folio;
};

// Finds the booking through checked_in_booking, so it serves stays that are still checked in.
// finalize cannot use it for its invoice, because the booking is checked out by then.
CurrentFolio current_folio(const CheckoutServices& s, const Settlement& settlement,
                           std::int64_t now) {
  auto& store = s.office.store();
  auto& indexes = *s.office.indexes;
  const auto& document = store.document();
  const auto& booking =
      checked_in_booking(document, settlement.booking_id, &indexes.bookings(store));
  return {booking, checkout_folio(document, booking, settlement, now, &indexes.orders(store))};
}

json::value folio(const CheckoutServices& s, const json::object& args) {
  return folio_json(current_folio(s, read_settlement(args), Clock::now_ms()).folio);
}

json::value invoice(const CheckoutServices& s, const json::object& args) {
  const Settlement settlement = read_settlement(args);
  // The folio and the invoice get the same instant, so they cannot be worked out for different
  // moments.
  const std::int64_t now = Clock::now_ms();
  const auto [booking, f] = current_folio(s, settlement, now);
  const auto& document = s.office.store().document();
  return prepared_registration_document(
      document,
      checkout_invoice(document, booking, f, settlement, s.sign_in().current_user(), now));
}

// The arguments are read before the try block, so an error in them keeps its own wording, without
// the "Checkout failed" prefix.
json::value finalize(const CheckoutServices& s, const json::object& args) {
  const Settlement settlement = read_settlement(args);
  auto& store = s.office.store();
  FinalizeContext context;
  context.now_ms = Clock::now_ms();
  context.audit_entry = [&s](const AuditNote& note) {
    return s.office.audit().entry_or_nothing(note.category, note.action, note.summary,
                                             note.options);
  };
  // Declared outside the write because the callback fills it: `set` is moved to the store, while
  // the booking, entries, folio and notice stay behind for the reply.
  FinalizedCheckout done;
  try {
    // The checks run on the document the store passes in, not on one read earlier, so they judge
    // the same state that the change is built from.
    store.write([&](const json::object& current) {
      done = finalize_checkout(current, settlement, context);
      return store::DataStore::Change{std::move(done.set), nullptr};
    });
  } catch (const CommandError& e) {
    // Refusals such as a missing discount reason go through with their kind and text intact. Other
    // kinds, and other standard exceptions, are reported as Failed with the prefix.
    if (e.kind() == ErrorKind::Invalid || e.kind() == ErrorKind::Denied) throw;
    throw CommandError(ErrorKind::Failed, std::string("Checkout failed: ") + e.what());
  } catch (const std::exception& e) {
    throw CommandError(ErrorKind::Failed, std::string("Checkout failed: ") + e.what());
  }
  // Fetched after the write, so the invoice is prepared against the document that already contains
  // the check-out.
  const auto& document = store.document();
  return json::object{
      {"booking", done.booking},
      {"entries", std::move(done.entries)},
      {"tabsSettled", settled_tabs_json(done.folio)},
      {"totalReceived", store::number_value(done.folio.net_payable())},
      {"notice", done.notice},
      {"invoice", prepared_registration_document(
                      document, checkout_invoice(document, done.booking, done.folio, settlement,
                                                 s.sign_in().current_user(), context.now_ms))}};
}

}  // namespace

void add_checkout_commands(bridge::Registry& registry, FrontOfficeServices services,
                           std::function<const access::SignInService&()> sign_in) {
  // The handlers below capture this by value, since the registry runs them after this function has
  // returned.
  const CheckoutServices s{std::move(services), std::move(sign_in)};
  registry.add(
      {.name = "checkout_list", .permission = kViewBilling, .run = [s](const json::object&) {
         auto& store = s.office.store();
         auto& indexes = *s.office.indexes;
         return json::value(
             checked_in_list(store.document(), Clock::now_ms(), &indexes.customers(store),
                             &indexes.with_status(store, store::booking_status::kCheckedIn)));
       }});
  registry.add({.name = "checkout_start",
                .args = {{"bookingId", ArgType::Text}},
                .permission = kViewBilling,
                .run = [s](const json::object& args) {
                  return session(s, bridge::text_arg(args, "bookingId"));
                }});
  registry.add({.name = "checkout_folio",
                .args = {{"bookingId", ArgType::Text},
                         {"checkOutDate", ArgType::Text, false},
                         {"checkOutTime", ArgType::Text, false},
                         {"discount", ArgType::Any, false},
                         {"tabIds", ArgType::Array, false}},
                .permission = kViewBilling,
                .run = [s](const json::object& args) { return folio(s, args); }});
  registry.add({.name = "checkout_invoice",
                .args = kSettlementArgs,
                .permission = kViewBilling,
                .run = [s](const json::object& args) { return invoice(s, args); }});
  registry.add({.name = "checkout_finalize",
                .args = kSettlementArgs,
                .permission = kViewBilling,
                .run = [s](const json::object& args) { return finalize(s, args); }});
}

void add_checkout_commands(bridge::Registry& registry) {
  // The return type must be spelled out: without it the lambda would return a copy, and the
  // std::function would hand out a reference to a temporary.
  add_checkout_commands(registry, app_front_office_services(),
                        []() -> const access::SignInService& { return access::app_sign_in(); });
}

}  // namespace roomvale::frontoffice
