#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>

// What the guest directory hands to the table export and to the document
// template.
namespace roomvale::frontoffice {

// One row per booking of each listed guest (newest check-in first) and one
// per guest without bookings, keyed by the export's columns in order.
// Counts and amounts are numbers; missing money counts 0, missing texts
// "N/A". Refused (invalid): "No guest records to export".
boost::json::array guest_export_rows(const boost::json::object& document, const std::string& search,
                                     const std::string& sort);

// {description, share}: the "Tax Invoice" of one stay for the document
// template, and what its share buttons send ({kind: "invoice" for a
// checked-out stay else "registration", total: `totalBill` or 0,
// paymentMode}). In the description, "view" is the
// on-screen audit copy (reference "AUDIT-{id}", paid "CASH"), "print" the
// printed one (the normalised id, the stay's payment mode or "CASH").
// Refused (invalid): "Booking not found", an unknown purpose.
boost::json::object stay_invoice(const boost::json::object& document, const std::string& booking_id,
                                 const std::string& purpose, std::int64_t now_ms);

}  // namespace roomvale::frontoffice
