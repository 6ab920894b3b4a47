#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string_view>

// Lists of records under a document key, read the way every list screen
// reads them: a missing or non-list value is an empty list, and entries
// that are not objects are skipped by the lookups.
namespace roomvale::store {

const boost::json::array& record_list(const boost::json::object& document, std::string_view key);

// The first record whose `id` is `id`, or null.
const boost::json::object* find_record(const boost::json::array& list, std::string_view id);
std::optional<std::size_t> record_index(const boost::json::array& list, std::string_view id);

}  // namespace roomvale::store
