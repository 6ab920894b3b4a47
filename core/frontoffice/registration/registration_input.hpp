#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// How the registration form cleans what is typed, written once for the
// core; the view cleans as typed with the same rules (shared vectors in
// tests/vectors/registration_input.json).
namespace roomvale::frontoffice {

// Digits only, at most 10.
std::string clean_phone(std::string_view typed);
// Digits only, at most 6.
std::string clean_pincode(std::string_view typed);
// Upper case, at most 13 characters.
std::string clean_vehicle_no(std::string_view typed);
// By ID type: Aadhaar digits (12); PAN Card letters and digits in upper case
// (10); Passport likewise (8); Driving License upper case (16); any other
// type as typed.
std::string clean_id_number(std::string_view id_type, std::string_view typed);

// At most `at_most` characters (UTF-8 sequences kept whole).
std::string limit_characters(std::string_view typed, std::size_t at_most);

}  // namespace roomvale::frontoffice
