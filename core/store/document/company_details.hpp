#pragma once
#include <string_view>

// Field names of the hotel's business identity (`companyDetails`), shared by
// the first-run dialog's save and every document that prints the heading.
namespace roomvale::store::company_field {

inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kPhone = "phone";
inline constexpr std::string_view kAddress = "address";
inline constexpr std::string_view kGstn = "gstn";

}  // namespace roomvale::store::company_field
