#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <string_view>

#include "core/store/records/company_details.hpp"

// How the first-run dialog cleans and checks the hotel's identity before it
// is stored.
namespace roomvale::startup {

// Capitals A–Z and digits only, at most 15 (lower-case letters become capitals).
std::string clean_gstn(std::string_view typed);

// The stored record with the four fields set from the cleaned input (other
// stored fields stay). Refuses a blank name, phone or address with "Please
// fill in all required fields" (invalid).
boost::json::object saved_company_details(const boost::json::value& stored,
                                          const store::CompanyDetails& typed);

}  // namespace roomvale::startup
