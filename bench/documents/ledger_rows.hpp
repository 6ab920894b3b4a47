#pragma once
#include <boost/json/array.hpp>
#include <cstddef>
#include <cstdint>

namespace roomvale::bench {

// `count` rows of a ledger statement as a screen hands them to the export:
// eight text columns "Date", "Voucher No", "Ledger", "Particulars", "Mode",
// "Debit", "Credit" and "Balance", the amounts as "₹1,23,456", and one row
// in five with particulars long enough to wrap over several lines of a PDF
// cell. Oldest first, one day after another. Deterministic for a given seed.
boost::json::array generate_ledger_rows(std::size_t count, std::uint64_t seed = 2016);

}  // namespace roomvale::bench
