#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// One guest per phone number: how bookings and the restaurant find the
// `Customer` they update or create.
namespace roomvale::store {

// Registration: the guest the form carries (`guest_id`) when it still
// exists, else the first customer whose phone equals `phone` exactly; nullopt
// means a new customer.
std::optional<std::size_t> match_registration_guest(const boost::json::array& customers,
                                                    const std::optional<std::string>& guest_id,
                                                    std::string_view phone);

// Restaurant outside guest: the first customer with this non-empty phone.
std::optional<std::size_t> match_restaurant_guest(const boost::json::array& customers,
                                                  std::string_view phone);

// Another customer than `except_id` whose trimmed phone is `phone`.
const boost::json::object* phone_taken_by(const boost::json::array& customers,
                                          std::string_view phone, std::string_view except_id);

}  // namespace roomvale::store
