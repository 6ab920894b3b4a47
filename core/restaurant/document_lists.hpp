#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string_view>

namespace roomvale::restaurant {

// A copy of the list under `key`; empty when the document holds no list there.
boost::json::array list_at(const boost::json::object& document, std::string_view key);
// The list itself, for reading only; an empty list when there is none.
const boost::json::array& list_ref(const boost::json::object& document, std::string_view key);

}  // namespace roomvale::restaurant
