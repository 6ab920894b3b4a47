/*
 * Formats and parses voucher numbers and picks the next free one. The constructor scans the
 * postings once and fills two records: the highest number per voucher type, and the pairs of
 * written prefix and number already in use. A candidate starts after the highest of its type and
 * steps over pairs in use. draw enters its choice in both records, so repeated draws differ, while
 * peek changes nothing.
 */
#include "core/store/records/voucher_number.hpp"

#include <algorithm>
#include <cstdio>

#include "core/store/records/json_fields.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::store {
namespace {

struct VoucherKind {
  std::string_view type;
  std::string_view prefix;
  std::string_view title;
};

constexpr VoucherKind kKinds[] = {
    {"Receipt", "RV", "Receipt Voucher"}, {"Payment", "PV", "Payment Voucher"},
    {"Journal", "JV", "Journal Voucher"}, {"Contra", "CV", "Contra Voucher"},
    {"Sales", "SV", "Sales Voucher"},     {"Purchase", "BV", "Purchase Voucher"},
};
// Unlisted types all share the prefix "V", although each has its own highest number.
constexpr VoucherKind kOther{"", "V", "Voucher"};

const VoucherKind& kind_of(std::string_view voucher_type) {
  for (const auto& kind : kKinds) {
    if (kind.type == voucher_type) return kind;
  }
  return kOther;
}

// Stored numbers come from users and old files; a digit run too long for
// int64 saturates well below the limit so that "next = highest + 1" cannot
// overflow.
constexpr std::int64_t kSaturatedValue = INT64_MAX / 2;

}  // namespace

std::string_view voucher_prefix(std::string_view voucher_type) {
  return kind_of(voucher_type).prefix;
}

std::string_view voucher_title(std::string_view voucher_type) {
  return kind_of(voucher_type).title;
}

std::string format_voucher_no(std::string_view voucher_type, std::int64_t number) {
  char digits[32];
  // Pads to at least four digits and never cuts: 7 gives "0007", 12345 stays whole.
  std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(number));
  std::string text(voucher_prefix(voucher_type));
  text += '-';
  text += digits;
  return text;
}

std::int64_t voucher_no_value(std::string_view voucher_no) {
  std::size_t start = voucher_no.size();
  while (start > 0 && voucher_no[start - 1] >= '0' && voucher_no[start - 1] <= '9') --start;
  // Digits must end the text and follow a dash: "RV-0012" gives 12, while "0012", "RV0012" and
  // "RV-" give 0, meaning no number.
  if (start == voucher_no.size() || start == 0 || voucher_no[start - 1] != '-') return 0;
  std::int64_t value = 0;
  for (std::size_t i = start; i < voucher_no.size(); ++i) {
    const int digit = voucher_no[i] - '0';
    // Tested before multiplying, so the value itself never overflows.
    if (value > (kSaturatedValue - digit) / 10) return kSaturatedValue;
    value = value * 10 + digit;
  }
  return value;
}

std::string numbering_type(const boost::json::object& posting) {
  std::string stored = text_or_empty(posting, transaction_field::kVoucherType);
  if (!stored.empty()) return stored;
  const std::string type = text_or_empty(posting, transaction_field::kType);
  return type == "Income" || type == "income" ? "Receipt" : "Payment";
}

VoucherNumbering::VoucherNumbering(const boost::json::array& transactions) {
  for (const auto& entry : transactions) {
    const auto* posting = entry.if_object();
    if (posting == nullptr) continue;
    const std::string number = text_or_empty(*posting, transaction_field::kVoucherNo);
    const std::int64_t value = voucher_no_value(number);
    if (value == 0) continue;
    // The highest number follows the posting's type, but the pair in use follows the prefix as
    // written. "PV-0009" on a Receipt posting moves the next receipt to at least 10 and also keeps
    // 9 from being drawn for payments.
    auto& high = highest_[numbering_type(*posting)];
    high = std::max(high, value);
    // A value above 0 guarantees a dash, so rfind succeeds; "RV-0012" splits into "RV" and 12.
    held_.emplace(number.substr(0, number.rfind('-')), value);
  }
}

std::int64_t VoucherNumbering::candidate(const std::string& voucher_type) const {
  const auto found = highest_.find(voucher_type);
  std::int64_t number = (found == highest_.end() ? 0 : found->second) + 1;
  // Types that share a prefix would otherwise collide: once one unlisted type holds "V-0001", the
  // first number of another becomes 2.
  const std::string prefix(voucher_prefix(voucher_type));
  while (held_.count({prefix, number}) != 0) ++number;
  return number;
}

std::int64_t VoucherNumbering::peek(const std::string& voucher_type) const {
  return candidate(voucher_type);
}

std::int64_t VoucherNumbering::draw(const std::string& voucher_type) {
  const std::int64_t number = candidate(voucher_type);
  // The candidate is above the old highest, so this never lowers it.
  highest_[voucher_type] = number;
  held_.emplace(std::string(voucher_prefix(voucher_type)), number);
  return number;
}

std::int64_t next_voucher_number(const boost::json::array& transactions,
                                 std::string_view voucher_type) {
  // Scans the whole list on each call and reserves nothing: until a posting with the number is
  // added, the same number comes back.
  return VoucherNumbering(transactions).peek(std::string(voucher_type));
}

}  // namespace roomvale::store
