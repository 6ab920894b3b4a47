/*
 * Cleans and checks the hotel's details before they are merged into the stored record. A tax
 * number is reduced to its permitted characters rather than refused, whereas a blank required
 * field stops the save.
 */
#include "core/startup/company_identity.hpp"

#include "core/common/refuse.hpp"
#include "core/common/trimmed_text.hpp"
#include "core/frontoffice/registration/registration_input.hpp"

namespace roomvale::startup {
namespace {

constexpr std::size_t kGstnCharacters = 15;

}  // namespace

// Separators and non-ASCII bytes are dropped and do not count towards the limit: "27-ab 1" becomes
// "27AB1".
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
  // The phone is cleaned as the registration form cleans a guest's.
  const std::string phone = frontoffice::clean_phone(typed.phone);
  // The phone is tested after cleaning, so one with nothing usable left counts as blank. Trimming
  // serves this test alone; name and address are passed on as typed.
  if (trimmed(typed.name).empty() || phone.empty() || trimmed(typed.address).empty()) {
    refuse("Please fill in all required fields");
  }
  return store::company_details_record(stored, {.name = typed.name,
                                                .address = typed.address,
                                                .phone = phone,
                                                .gstn = clean_gstn(typed.gstn)});
}

}  // namespace roomvale::startup
