#pragma once
#include <boost/json/object.hpp>
#include <string>

#include "core/accounting/chart.hpp"
#include "core/accounting/posting.hpp"

// A voucher posted by hand: what the voucher form collects, checked and
// turned into a posting.
namespace roomvale::accounting {

inline constexpr std::string_view kLedgerRequired = "Please select a ledger head before saving";

struct VoucherForm {
  std::string voucher_type;
  std::string ledger_id;
  double amount = 0;
  bool is_debit = true;
  std::string payment_mode;
  std::string date;  // "yyyy-MM-dd", or "" for now
  std::string time;  // "HH:mm"; any other text counts as 00:00
  std::string narration;
};

// One of the six voucher types of the numbering table.
bool is_voucher_type(std::string_view text);
// "Cash", "Bank", "Online", "Petty Cash", "Journal" or "Credit".
bool is_payment_mode(std::string_view text);

// The moment of a voucher: the local date at the time typed, now_ms when
// there is no date. Throws CommandError (invalid) for a date that is not a
// calendar date.
std::int64_t voucher_moment(const std::string& date, const std::string& time, std::int64_t now_ms);

// The posting of a new voucher: the ledger's name as category and its
// group's nature as type ("Expense" when the group is gone). Throws
// CommandError (invalid) with the form's refusal texts.
NewPosting voucher_posting(const VoucherForm& form, const Chart& chart, std::int64_t now_ms);

// The form as voucher_post and voucher_update receive it.
VoucherForm voucher_form_from(const boost::json::object& args);

}  // namespace roomvale::accounting
