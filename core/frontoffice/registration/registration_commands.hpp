#pragma once
#include <functional>

#include "core/access/sign_in_service.hpp"
#include "core/bridge/registry.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"

namespace roomvale::frontoffice {

// registration_form, registration_quote, registration_save,
// advance_receipt_document, registration_document, arrivals_list,
// guest_suggestions (see docs/commands.md), offered to the web view and the
// CLI. `sign_in` names who registers a booking.
void add_registration_commands(bridge::Registry& registry, FrontOfficeServices services,
                               std::function<const access::SignInService&()> sign_in);
// The same on the process's services.
void add_registration_commands(bridge::Registry& registry);

}  // namespace roomvale::frontoffice
