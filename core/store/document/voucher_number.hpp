#pragma once
#include <boost/json/array.hpp>
#include <cstdint>
#include <string>
#include <string_view>

// Voucher numbers such as "PV-0007": a prefix per voucher type, a hyphen and
// a serial that counts separately for each type.
namespace roomvale::store {

// "RV", "PV", "JV", "CV", "SV", "BV"; "V" for any other type.
std::string_view voucher_prefix(std::string_view voucher_type);

// "Receipt Voucher" … "Purchase Voucher"; "Voucher" for any other type.
std::string_view voucher_title(std::string_view voucher_type);

// Prefix, hyphen, number padded to four digits ("RV-0001"); larger numbers
// print in full ("RV-10000").
std::string format_voucher_no(std::string_view voucher_type, std::int64_t number);

// The digits after the last hyphen when the text ends in "-<digits>", else 0.
std::int64_t voucher_no_value(std::string_view voucher_no);

// One more than the highest voucher number among the postings whose
// `voucherType` is exactly `voucher_type`; 1 when there are none. Gaps left
// by deleted vouchers are not reused.
std::int64_t next_voucher_number(const boost::json::array& transactions,
                                 std::string_view voucher_type);

}  // namespace roomvale::store
