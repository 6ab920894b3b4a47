#pragma once
#include <functional>

#include "core/access/access_commands.hpp"
#include "core/access/security_passkey.hpp"
#include "core/bridge/registry.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"

namespace roomvale::accounting {

// Where the commands find their services; named at each call so that the
// process's services are built only when a command first needs them.
struct AccountingServices {
  std::function<store::DataStore&()> store;
  std::function<store::AuditLogger&()> audit;
  std::function<access::SecurityPasskey&()> passkey;
};

// The chart of accounts, financial years and voucher posting, offered to the
// web view and the CLI (see docs/commands.md, "Accounting").
void add_accounting_commands(bridge::Registry& registry, AccountingServices services);
// The same on the process's services.
void add_accounting_commands(bridge::Registry& registry);

// The parts, one per file.
void add_chart_commands(bridge::Registry& registry, const AccountingServices& services);
void add_fiscal_year_commands(bridge::Registry& registry, const AccountingServices& services);
void add_voucher_commands(bridge::Registry& registry, const AccountingServices& services);

}  // namespace roomvale::accounting
