#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

// `Godown` records: the places stock is kept.
namespace roomvale::inventory {

namespace godown_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
inline constexpr std::string_view kDescription = "description";
}  // namespace godown_field

// The godown preselected everywhere: the first of the list, or the fallback
// id while there is none, so stock never lands under an id no screen shows.
std::string default_godown_id(const boost::json::array& godowns);

const boost::json::object* find_godown(const boost::json::array& godowns, std::string_view id);

// The godown's name, or nullopt when it is gone.
std::optional<std::string> godown_name(const boost::json::array& godowns, std::string_view id);

}  // namespace roomvale::inventory
