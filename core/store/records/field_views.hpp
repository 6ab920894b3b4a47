#pragma once
#include <boost/json/object.hpp>
#include <string_view>

// Text fields read in place, for passes over whole lists (history, audits)
// where a copy of every id and status would cost more than the pass. A view
// points into the record and is valid while the record is unchanged.
namespace roomvale::store {

// The field when it is text; the empty text otherwise (as `text_or_empty`).
std::string_view text_view(const boost::json::object& record, std::string_view key);

// The record's `id` when it is text; the empty text otherwise (as `record_id`).
std::string_view record_id_view(const boost::json::object& record);

}  // namespace roomvale::store
