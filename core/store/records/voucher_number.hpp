#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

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

// The type a posting is numbered under: its `voucherType` as the accounting
// screens read it (absent or empty: "Receipt" for income postings, else
// "Payment").
std::string numbering_type(const boost::json::object& posting);

// Numbers drawn over one list of postings. A type continues after the
// highest number among its own postings (gaps left by deleted vouchers are
// not reused), then steps past any number the list already holds under the
// same prefix: a voucher keeps its number when its type changes, and every
// type outside the table prints "V", so counting per type alone would hand
// out a number that is already in use.
class VoucherNumbering {
 public:
  explicit VoucherNumbering(const boost::json::array& transactions);

  // The next number of `voucher_type`, taken: the following call answers a
  // later one, so a batch numbers consecutively.
  std::int64_t draw(const std::string& voucher_type);
  // The next number of `voucher_type` without taking it.
  std::int64_t peek(const std::string& voucher_type) const;

 private:
  std::int64_t candidate(const std::string& voucher_type) const;

  std::map<std::string, std::int64_t> highest_;
  std::set<std::pair<std::string, std::int64_t>> held_;  // (prefix, value)
};

// The next number of `voucher_type` over the list (see VoucherNumbering).
std::int64_t next_voucher_number(const boost::json::array& transactions,
                                 std::string_view voucher_type);

}  // namespace roomvale::store
