#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One guest per phone number: which `Customer` a registration updates or
// creates, and whether a typed phone belongs to another guest.
namespace roomvale::frontoffice {

// The guest the form carries (`guest_id`) when it still exists, else the
// first customer whose phone equals `phone` exactly; nullopt means a new
// customer.
std::optional<std::size_t> match_registration_guest(const boost::json::array& customers,
                                                    const std::optional<std::string>& guest_id,
                                                    std::string_view phone);

// Another customer than `except_id` whose trimmed phone is `phone`.
const boost::json::object* phone_taken_by(const boost::json::array& customers,
                                          std::string_view phone, std::string_view except_id);

}  // namespace roomvale::frontoffice
