#include "core/startup/company_identity.hpp"

#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"

namespace roomvale::startup {
namespace {

constexpr std::size_t kPhoneDigits = 10;
constexpr std::size_t kGstnCharacters = 15;

}  // namespace

std::string clean_phone(std::string_view typed) {
  std::string out;
  for (const char c : typed) {
    if (out.size() == kPhoneDigits) break;
    if (c >= '0' && c <= '9') out.push_back(c);
  }
  return out;
}

std::string clean_gstn(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    if (out.size() == kGstnCharacters) break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) out.push_back(c);
  }
  return out;
}

boost::json::object saved_company_details(const boost::json::value& stored,
                                          const store::CompanyDetails& typed) {
  const std::string phone = clean_phone(typed.phone);
  if (trimmed(typed.name).empty() || phone.empty() || trimmed(typed.address).empty()) {
    refuse("Please fill in all required fields");
  }
  return store::company_details_record(stored, {.name = typed.name,
                                                .address = typed.address,
                                                .phone = phone,
                                                .gstn = clean_gstn(typed.gstn)});
}

}  // namespace roomvale::startup
