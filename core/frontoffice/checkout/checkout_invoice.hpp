#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>

#include "core/documents/document_description.hpp"
#include "core/frontoffice/checkout/checkout_folio.hpp"

// The "Tax Invoice" a check-out hands the guest.
namespace roomvale::frontoffice {

// Lines: the rooms, each add-on and each service with a quantity above 0,
// the discount, the advance; total = the folio total (tabs are not on it).
// `signed_in` prepares it when the booking names nobody.
documents::DocumentDescription checkout_invoice(const boost::json::object& document,
                                                const boost::json::object& booking,
                                                const Folio& folio, const Settlement& settlement,
                                                const boost::json::value& signed_in,
                                                std::int64_t now_ms);

}  // namespace roomvale::frontoffice
