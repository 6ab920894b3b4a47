#pragma once
#include "core/accounting/accounting_commands.hpp"
#include "core/bridge/registry.hpp"

namespace roomvale::accounting {

// The finance reports (trial balance, profit and loss, balance sheet, ledger
// statements), the Pay Later guests' outstanding and its settlement, and the
// years the day book offers: offered to the web view and the CLI (see
// docs/commands.md, "Finance reports").
void add_finance_report_commands(bridge::Registry& registry, AccountingServices services);
// The same on the process's services.
void add_finance_report_commands(bridge::Registry& registry);

}  // namespace roomvale::accounting
