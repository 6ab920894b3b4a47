#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/frontoffice/stay_charges.hpp"

// How the front office words the dates and rooms of a stay.
namespace roomvale::frontoffice {

// "05 Mar 2026", "05-03-2026", "05 March 2026" for the local date of a
// booking's date field; nullopt when the field is missing or unreadable.
std::optional<std::string> stay_short_date(const boost::json::object& booking,
                                           std::string_view field);
std::optional<std::string> stay_numeric_date(const boost::json::object& booking,
                                             std::string_view field);
std::string long_date_text(std::int64_t ms);

// The numbers of the booking's rooms that still exist, joined with ", ".
std::string stay_room_numbers(const boost::json::object& document,
                              const boost::json::object& booking);
std::string stay_room_numbers(const CatalogueIndex& catalogue, const boost::json::object& booking);

}  // namespace roomvale::frontoffice
