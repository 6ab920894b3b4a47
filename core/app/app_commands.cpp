/*
 * Fills one registry with the core commands by calling each subsystem's own add function in turn.
 * The permission gate goes in first, and the same registry then passes through all the calls. No
 * command is run here.
 */
#include "core/app/app_commands.hpp"

#include "core/access/access_commands.hpp"
#include "core/access/app_access.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/accounting/report_commands.hpp"
#include "core/app/storage_commands.hpp"
#include "core/daybook/daybook_commands.hpp"
#include "core/documents/document_commands.hpp"
#include "core/documents/export_commands.hpp"
#include "core/frontoffice/checkout/checkout_commands.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"
#include "core/frontoffice/history/history_commands.hpp"
#include "core/frontoffice/registration/registration_commands.hpp"
#include "core/inventory/inventory_commands.hpp"
#include "core/messaging/messaging_commands.hpp"
#include "core/restaurant/order_commands.hpp"
#include "core/restaurant/restaurant_commands.hpp"
#include "core/startup/startup_commands.hpp"
#include "core/store/store_commands.hpp"

namespace roomvale::app {

void add_app_commands(bridge::Registry& registry) {
  // The gate receives a function that yields the sign-in service, not the service itself, so the
  // gate decides when app_sign_in() is called. The written return type matters: without it the
  // lambda would deduce a plain value and try to copy the service instead of referring to it.
  access::install_permission_gate(
      registry, []() -> const access::SignInService& { return access::app_sign_in(); });
  add_storage_commands(registry);
  store::add_store_commands(registry);
  access::add_access_commands(registry);
  startup::add_startup_commands(registry);
  documents::add_document_commands(registry);
  messaging::add_messaging_commands(registry);
  documents::add_print_commands(registry);
  frontoffice::add_frontoffice_commands(registry);
  frontoffice::add_history_commands(registry);
  frontoffice::add_registration_commands(registry);
  frontoffice::add_checkout_commands(registry);
  accounting::add_accounting_commands(registry);
  accounting::add_finance_report_commands(registry);
  accounting::add_daybook_commands(registry);
  inventory::add_inventory_commands(registry);
  restaurant::add_restaurant_commands(registry);
  restaurant::add_order_commands(registry);
}

}  // namespace roomvale::app
