#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string_view>

#include "core/frontoffice/stays/stay_indexes.hpp"

// The registration screen's lists: pending arrivals and past guests.
namespace roomvale::frontoffice {

// {count, rows: [{bookingId, guestName, arrival ("dd MMM"), guests
// ("{n} Guests"), bookedAt ("HH:mm" or "N/A"), advance}]}: the bookings
// still `advance`, in stored order.
// `customers` are the customers by id and `advance` the positions of the
// bookings still `advance` when the caller keeps them.
boost::json::object arrivals_list(const boost::json::object& document,
                                  const IdPositions* customers = nullptr,
                                  const std::vector<std::size_t>* advance = nullptr);

// At most 5 customers whose name contains `typed` (case aside) or, when it
// has digits, whose phone contains them; none for blank text.
boost::json::array guest_suggestions(const boost::json::object& document, std::string_view typed);

}  // namespace roomvale::frontoffice
