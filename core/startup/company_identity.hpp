#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <string_view>

#include "core/store/document/company_details.hpp"

// The hotel's business identity (`companyDetails`) as the first-run dialog
// sets it.
namespace roomvale::startup {

namespace company_field = store::company_field;

struct CompanyIdentity {
  std::string name;
  std::string phone;
  std::string address;
  std::string gstn;
};

// Digits only, at most 10.
std::string clean_phone(std::string_view typed);
// Capitals A–Z and digits only, at most 15 (lower-case letters become capitals).
std::string clean_gstn(std::string_view typed);

// The stored record with the four fields set from the cleaned input (other
// stored fields stay). Refuses a blank name, phone or address with "Please
// fill in all required fields" (invalid).
boost::json::object saved_company_details(const boost::json::value& stored,
                                          const CompanyIdentity& typed);

// The stored record with the four fields set exactly as given (other stored
// fields stay); the admin console's "Company" form stores its texts this way.
boost::json::object company_details_record(const boost::json::value& stored,
                                           const CompanyIdentity& details);

// Whether the hotel has company details yet.
bool has_company_details(const boost::json::value& stored);

}  // namespace roomvale::startup
