#pragma once
#include <boost/json/object.hpp>
#include <cstdint>

namespace roomvale::bench {

// The trading history of a 30-room hotel with a restaurant, as the program
// would have written it: about 3000 bookings, 1800 new guests, 9000
// restaurant orders, 30000 postings and 8000 stock movements a year, the
// audit trail at its 10000-entry cap. Deterministic for a given seed.
boost::json::object generate_hotel_document(int years, std::uint64_t seed = 2016);

// Stock items keep a ledger each in "Stock-in-hand" (ids "<ms>_ledger"):
// appends `count` of them to the document's ledgers, some with an opening
// balance.
void add_stock_ledgers(boost::json::object& document, int count = 500);

}  // namespace roomvale::bench
