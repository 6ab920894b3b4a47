#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

namespace roomvale::store {

// Up to six initials of the hotel name: the first character of each word,
// upper-cased, keeping only A–Z and 0–9; "HTL" when none are left.
std::string hotel_initials(std::string_view hotel_name);

// The `name` of the document's company details when it is text, else "".
std::string company_name(const boost::json::object& document);

// yymmdd (local date of `when_ms`) "-" initials "-" serial padded to four
// digits, then `suffix` ("-R" for restaurant orders). A serial that is not
// a positive finite number counts as 1.
std::string format_serial_number(double serial, std::int64_t when_ms, std::string_view initials,
                                 std::string_view suffix = "");

}  // namespace roomvale::store
