#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>

// An identity number as papers, exports, lists and messages show it: an
// Aadhaar number as "XXXX XXXX " + its last four digits, any other type as
// stored. Only the guest's own edit form shows a whole Aadhaar number, to
// those who may edit bookings.
namespace roomvale::frontoffice {

std::string shown_id_number(std::string_view id_type, std::string_view number);

// The same, read from a customer record.
std::string shown_id_number(const boost::json::object& customer);

}  // namespace roomvale::frontoffice
