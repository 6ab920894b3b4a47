#pragma once
#include <boost/json/value.hpp>
#include <string>

namespace roomvale::json {

// Serialises like JSON.stringify: `indent` 0 gives the compact form, 2 the
// two-space form stored on disk. Key order is kept, integers have no decimal
// point, other numbers use the shortest text that reads back the same value,
// non-finite numbers become null and non-ASCII text stays UTF-8.
std::string to_text(const boost::json::value& value, int indent = 0);

// The number part of the above, on its own.
std::string number_text(double number);

}  // namespace roomvale::json
