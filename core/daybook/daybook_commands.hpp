#pragma once
#include "core/accounting/accounting_commands.hpp"
#include "core/bridge/registry.hpp"

namespace roomvale::accounting {

// The day book (listing, editing, bulk changes, deletion with linked
// reversals) and the balance sheet audit, offered to the web view and the
// CLI (see docs/commands.md, "Day book and balance sheet audit").
void add_daybook_commands(bridge::Registry& registry, AccountingServices services);
// The same on the process's services.
void add_daybook_commands(bridge::Registry& registry);

}  // namespace roomvale::accounting
