#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

// The hotel's business identity (`companyDetails`): the first-run dialog and
// the admin console's "Company" form set it, and every document that prints
// a heading reads it.
namespace roomvale::store {

namespace company_field {
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kPhone = "phone";
inline constexpr std::string_view kAddress = "address";
inline constexpr std::string_view kGstn = "gstn";
}  // namespace company_field

// Fields the record lacks are empty.
struct CompanyDetails {
  std::string name;
  std::string address;
  std::string phone;
  std::string gstn;
};

// Nullopt unless the stored value is an object.
std::optional<CompanyDetails> company_details_from(const boost::json::value& stored);

// The stored record with the four fields set exactly as given (other stored
// fields stay).
boost::json::object company_details_record(const boost::json::value& stored,
                                           const CompanyDetails& details);

// Whether the hotel has company details yet.
bool has_company_details(const boost::json::value& stored);

}  // namespace roomvale::store
