#pragma once
#include <functional>

#include "core/access/sign_in_service.hpp"
#include "core/bridge/registry.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"

namespace roomvale::frontoffice {

// checkout_list, checkout_start, checkout_folio, checkout_invoice,
// checkout_finalize (see docs/commands.md), offered to the web view and the
// CLI. `sign_in` names who prepares an invoice the booking does not name.
void add_checkout_commands(bridge::Registry& registry, FrontOfficeServices services,
                           std::function<const access::SignInService&()> sign_in);
// The same on the process's services.
void add_checkout_commands(bridge::Registry& registry);

}  // namespace roomvale::frontoffice
