#pragma once
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/storage_ptr.hpp>

namespace roomvale::json {

// Memory for a large answer that is built once, written out once and then
// dropped: each allocation is a pointer bump and the whole answer is freed
// at once, instead of one free per row and text. An answer's envelope takes
// its result's memory, so the result moves in without a copy.
inline boost::json::storage_ptr answer_storage() {
  return boost::json::make_shared_resource<boost::json::monotonic_resource>();
}

}  // namespace roomvale::json
