#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>

#include "core/documents/document_description.hpp"
#include "core/frontoffice/registration/registration_form.hpp"

// The papers of the registration screen: the advance receipt of a booking
// and the document its print preview shows.
namespace roomvale::frontoffice {

// The "Advance Receipt" of a stored booking: guest ("Guest" when blank),
// rooms, the stored dates and times, `nights`, "Advance Payment Received"
// with the advance, paid by its `advancePaymentMode` ("CASH" when none).
documents::DocumentDescription advance_receipt_description(const boost::json::object& document,
                                                           const boost::json::object& booking,
                                                           double nights, std::int64_t now_ms);
// Nights on the stored instants: max(1, round(days)).
double stored_receipt_nights(const boost::json::object& booking);

// What the form's print preview shows: the booking's advance receipt for a
// reservation, else the registration receipt, or the tax invoice for a
// checked-out booking, priced from the form. `signed_in` prepares it when
// the booking names nobody.
documents::DocumentDescription registration_description(const boost::json::object& document,
                                                        const RegistrationForm& form,
                                                        const boost::json::value& signed_in,
                                                        std::int64_t now_ms);

// Who "Prepared by" names: the display name of the user who registered
// `booking` (`checkedInBy`), else the signed-in user's.
std::string prepared_by(const boost::json::object* booking, const boost::json::value& signed_in);

// The `PreparedDocument` of `description` on the stored print
// configuration, else the built-in set on the producer's paper: half A4 for
// the advance receipt, A4 for the others.
boost::json::object prepared_registration_document(
    const boost::json::object& document, const documents::DocumentDescription& description);

}  // namespace roomvale::frontoffice
