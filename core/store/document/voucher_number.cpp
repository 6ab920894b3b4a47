/*
 * Turns a voucher type and a serial into a printed number, and finds the next serial by scanning
 * the posting list. No counter is kept here: stored voucher texts are parsed back and the highest
 * serial of the type decides. Types outside the table share the fallback prefix "V", yet their
 * serials are still counted under their own exact type text.
 */
#include "core/store/document/voucher_number.hpp"

#include <algorithm>
#include <cstdio>

#include "core/store/document/json_fields.hpp"
#include "core/store/document/transaction.hpp"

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
  std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(number));
  std::string text(voucher_prefix(voucher_type));
  text += '-';
  text += digits;
  return text;
}

std::int64_t voucher_no_value(std::string_view voucher_no) {
  std::size_t start = voucher_no.size();
  while (start > 0 && voucher_no[start - 1] >= '0' && voucher_no[start - 1] <= '9') --start;
  // A serial needs at least one digit and a hyphen right before it: "PV-" stops with no digits,
  // "0007" reaches the start of the text, and both give 0.
  if (start == voucher_no.size() || start == 0 || voucher_no[start - 1] != '-') return 0;
  std::int64_t value = 0;
  for (std::size_t i = start; i < voucher_no.size(); ++i) {
    const int digit = voucher_no[i] - '0';
    // Tested before multiplying, so the product cannot overflow: the division asks whether value *
    // 10 + digit would still fit under the limit.
    if (value > (kSaturatedValue - digit) / 10) return kSaturatedValue;
    value = value * 10 + digit;
  }
  return value;
}

std::int64_t next_voucher_number(const boost::json::array& transactions,
                                 std::string_view voucher_type) {
  std::int64_t highest = 0;
  for (const auto& entry : transactions) {
    const auto* posting = entry.if_object();
    if (posting == nullptr) continue;
    if (text_or_empty(*posting, transaction_field::kVoucherType) != voucher_type) continue;
    // Postings that share one voucher number leave the maximum unchanged, and a text without a
    // serial counts as 0. With "PV-0007" and "PV-0009" stored, the next payment gets 10.
    highest =
        std::max(highest, voucher_no_value(text_or_empty(*posting, transaction_field::kVoucherNo)));
  }
  return highest + 1;
}

}  // namespace roomvale::store
