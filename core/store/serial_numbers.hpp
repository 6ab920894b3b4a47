#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <string>
#include <string_view>

namespace roomvale::store {

// A number drawn from a persistent counter, with its printed form.
struct DrawnNumber {
  double serial = 0;
  std::string number;  // "260305-HSBP-0042", restaurant orders "…-R"
};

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

// A stored counter as the draws read it: max(0, floor(value)), 0 when it is
// not a number.
double counter_value(const boost::json::value* value);

// What the next draw of `counter_key` answers on `document` at `when_ms`.
// A write that needs the number together with its own records adds
// {counter_key: serial} to its own change, so both land in one save.
DrawnNumber next_number(const boost::json::object& document, std::string_view counter_key,
                        std::int64_t when_ms, std::string_view suffix = "");

}  // namespace roomvale::store
