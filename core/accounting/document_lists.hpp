#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string_view>

namespace roomvale::accounting {

// A list of the cached document read in place (the posting list is large:
// reads must not copy it); an empty list when the key holds none.
const boost::json::array& list_in(const boost::json::object& document, std::string_view key);

}  // namespace roomvale::accounting
