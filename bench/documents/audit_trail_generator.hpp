#pragma once
#include <boost/json/array.hpp>
#include <cstdint>

namespace roomvale::bench {

// A full audit trail (store::kMaxAuditEntries entries, newest first) of the
// first year of "Hotel Sea Breeze", a 30-room hotel with a restaurant, up to
// `end_ms`: bookings made, checked out, edited, deleted and restored,
// advance receipts, restaurant orders and tab settlements, stock purchases
// and issues, guest record edits and the odd repair or setting, each with
// the summary, entity id, amount and metadata its screen writes and one of
// four staff members (or nobody) as performer. Booking numbers count up
// from 1 over the year ("260105-HSB-0042"), so a search for "sb-00" finds
// the first hundred of them. Deterministic for a given seed, but for the
// random part of each entry id.
boost::json::array generate_audit_trail(std::int64_t end_ms, std::uint64_t seed = 2016);

}  // namespace roomvale::bench
