#include "core/startup/company_identity.hpp"

#include "core/access/trimmed_text.hpp"
#include "core/common/command_error.hpp"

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
                                          const CompanyIdentity& typed) {
  const std::string phone = clean_phone(typed.phone);
  if (access::trimmed(typed.name).empty() || phone.empty() ||
      access::trimmed(typed.address).empty()) {
    throw CommandError(ErrorKind::Invalid, "Please fill in all required fields");
  }
  return company_details_record(stored, {typed.name, phone, typed.address, clean_gstn(typed.gstn)});
}

boost::json::object company_details_record(const boost::json::value& stored,
                                           const CompanyIdentity& details) {
  boost::json::object saved = stored.is_object() ? stored.get_object() : boost::json::object();
  saved[company_field::kName] = details.name;
  saved[company_field::kPhone] = details.phone;
  saved[company_field::kAddress] = details.address;
  saved[company_field::kGstn] = details.gstn;
  return saved;
}

bool has_company_details(const boost::json::value& stored) { return stored.is_object(); }

}  // namespace roomvale::startup
