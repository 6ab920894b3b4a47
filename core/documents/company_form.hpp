#pragma once
#include <boost/json/object.hpp>

#include "core/store/records/company_details.hpp"

// The hotel's details as the first-run dialog and the "Company" form send
// them: the four fields, each a required text.
namespace roomvale::documents {

store::CompanyDetails company_details_arg(const boost::json::object& args);

}  // namespace roomvale::documents
