/*
 * Converts between the stored company record and a plain struct. Reading picks out four fields;
 * saving lays them over the stored record and returns the result, leaving it to the caller to put
 * that into the document.
 */
#include "core/store/records/company_details.hpp"

#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

std::optional<CompanyDetails> company_details_from(const boost::json::value& stored) {
  if (!stored.is_object()) return std::nullopt;
  const auto& record = stored.get_object();
  return CompanyDetails{.name = text_or_empty(record, company_field::kName),
                        .address = text_or_empty(record, company_field::kAddress),
                        .phone = text_or_empty(record, company_field::kPhone),
                        .gstn = text_or_empty(record, company_field::kGstn)};
}

boost::json::object company_details_record(const boost::json::value& stored,
                                           const CompanyDetails& details) {
  // Starting from a copy keeps fields the struct does not know. A new database stores null here,
  // so the first save starts from an empty object.
  boost::json::object saved = stored.is_object() ? stored.get_object() : boost::json::object();
  saved[company_field::kName] = details.name;
  saved[company_field::kPhone] = details.phone;
  saved[company_field::kAddress] = details.address;
  saved[company_field::kGstn] = details.gstn;
  return saved;
}

// Any object counts, even one whose fields are all blank.
bool has_company_details(const boost::json::value& stored) { return stored.is_object(); }

}  // namespace roomvale::store
