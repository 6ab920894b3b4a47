#pragma once
#include <boost/json/value.hpp>
#include <optional>
#include <string>

namespace roomvale::documents {

// The hotel's identity as documents and reports print it (database key
// `companyDetails`). Fields the record lacks are empty.
struct CompanyDetails {
  std::string name;
  std::string address;
  std::string phone;
  std::string gstn;
};

// Nullopt unless the stored value is an object.
std::optional<CompanyDetails> company_details_from(const boost::json::value& stored);

// Read from the process's data store; nullopt when there are none or the
// store cannot be read (a report is still worth printing then).
std::optional<CompanyDetails> read_company_details() noexcept;

}  // namespace roomvale::documents
