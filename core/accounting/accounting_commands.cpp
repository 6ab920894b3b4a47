/*
 * Registers the accounting commands by passing one registry and the same services to the chart,
 * fiscal year and voucher groups in turn.
 */
#include "core/accounting/accounting_commands.hpp"

#include "core/access/app_access.hpp"
#include "core/store/app_store.hpp"

namespace roomvale::accounting {

void add_accounting_commands(bridge::Registry& registry, AccountingServices services) {
  add_chart_commands(registry, services);
  add_fiscal_year_commands(registry, services);
  add_voucher_commands(registry, services);
}

// Supplies the application's own store, audit logger and passkey.
void add_accounting_commands(bridge::Registry& registry) {
  add_accounting_commands(registry,
                          {&store::app_data_store, &store::app_audit_logger, &access::app_passkey});
}

}  // namespace roomvale::accounting
