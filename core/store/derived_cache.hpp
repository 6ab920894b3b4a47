#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "core/store/data_store.hpp"

namespace roomvale::store {

// Something built from a few keys of the cached document (an index of
// bookings by id, orders by booking...), rebuilt only when one of those keys
// has a new revision. Reads then cost a lookup instead of a scan of the list.
// The value must not hold references into the document: a write swaps values
// in and out of it. Revisions are never reused, not even by another store,
// so a cache kept beyond its store cannot answer for the next one.
template <typename Value, std::size_t KeyCount>
class DerivedCache {
 public:
  explicit DerivedCache(std::array<std::string_view, KeyCount> keys) : keys_(keys) {}

  // The value for the store's current document, built by
  // `build(const boost::json::object& document)` when stale.
  template <typename Build>
  const Value& get(DataStore& store, Build&& build) {
    const boost::json::object& document = store.document();
    std::array<std::uint64_t, KeyCount> now{};
    for (std::size_t i = 0; i < KeyCount; ++i) now[i] = store.revision(keys_[i]);
    if (!value_ || now != built_at_) {
      value_.reset();  // a failed build leaves no stale value behind
      value_.emplace(std::forward<Build>(build)(document));
      built_at_ = now;
    }
    return *value_;
  }

 private:
  std::array<std::string_view, KeyCount> keys_;
  std::array<std::uint64_t, KeyCount> built_at_{};
  std::optional<Value> value_;
};

}  // namespace roomvale::store
