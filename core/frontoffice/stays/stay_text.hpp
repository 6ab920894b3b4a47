#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/frontoffice/stays/stay_charges.hpp"

// How the front office words the dates and rooms of a stay.
namespace roomvale::frontoffice {

// The numbers of the booking's rooms that still exist, joined with ", ".
std::string stay_room_numbers(const boost::json::object& document,
                              const boost::json::object& booking);
std::string stay_room_numbers(const CatalogueIndex& catalogue, const boost::json::object& booking);

}  // namespace roomvale::frontoffice
