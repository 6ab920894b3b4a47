#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

namespace roomvale::store {

// `count` random characters 0–9, a–z, for ids that carry a time and must
// still differ when made within one millisecond.
std::string random_base36(std::size_t count);

inline constexpr std::size_t kMaxAuditEntries = 10000;

// The stored form of an audit entry: `id` ("a_<ms>_<random base 36>") and
// `timestamp` first, then `category`, `action`, `summary` (texts, required)
// and the optional `entityId` (text), `amount` (number), `metadata` and
// `performedBy` (objects). Other fields are dropped. Throws CommandError
// (invalid) for a missing or wrongly typed field.
boost::json::object make_audit_entry(const boost::json::object& given, std::int64_t now_ms);

// `entry` followed by the stored list (a non-list counts as empty), cut to
// kMaxAuditEntries: the oldest entries fall off.
boost::json::array prepend_audit_entry(const boost::json::value* stored, boost::json::object entry);

}  // namespace roomvale::store
