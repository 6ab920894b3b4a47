/*
 * Checks the fields of a hand-typed voucher and builds a posting from them. voucher_form_from
 * reads the fields out of command arguments. voucher_posting then tests type, ledger, amount and
 * payment mode in that order, so the first failing field decides the refusal, and asks
 * voucher_moment for the time. Nothing is stored here: the posting goes back to the caller.
 */
#include "core/accounting/voucher_entry.hpp"

#include <array>
#include <cmath>

#include "core/bridge/command_args.hpp"
#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"

namespace roomvale::accounting {

bool is_voucher_type(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kTypes = {"Receipt", "Payment", "Journal",
                                                             "Contra",  "Sales",   "Purchase"};
  for (const auto type : kTypes) {
    if (type == text) return true;
  }
  return false;
}

bool is_payment_mode(std::string_view text) {
  static constexpr std::array<std::string_view, 6> kModes = {"Cash",       "Bank",    "Online",
                                                             "Petty Cash", "Journal", "Credit"};
  for (const auto mode : kModes) {
    if (mode == text) return true;
  }
  return false;
}

std::int64_t voucher_moment(const std::string& date, const std::string& time, std::int64_t now_ms) {
  // Without a date the typed time is ignored too. With "2024-03-05" and "14:30" the result is
  // 14:30:00.000 local time on that day.
  if (date.empty()) return now_ms;
  const LocalDateTime day = typed_calendar_date(date);
  // A time that is not HH:mm counts as midnight.
  const auto [hour, minute] = read_clock(time).value_or(std::pair{0, 0});
  return Clock::from_local({day.year, day.month, day.day, hour, minute, 0, 0});
}

NewPosting voucher_posting(const VoucherForm& form, const Chart& chart, std::int64_t now_ms) {
  if (!is_voucher_type(form.voucher_type)) {
    refuse("Voucher type must be Receipt, Payment, Journal, Contra, Sales or Purchase");
  }
  const auto* ledger = form.ledger_id.empty() ? nullptr : chart.ledger(form.ledger_id);
  if (ledger == nullptr) refuse(kLedgerRequired);
  // The finite test comes first, so rounding never sees NaN or infinity. Rounding serves this test
  // only; the posting keeps the amount as typed.
  if (!std::isfinite(form.amount) || store::round_rupees(form.amount) < 1) refuse(kAmountRefusal);
  limits::require_within(form.amount, limits::kAmount);
  if (!is_payment_mode(form.payment_mode)) {
    refuse("Payment mode must be Cash, Bank, Online, Petty Cash, Journal or Credit");
  }
  const auto* group = chart.group_of(*ledger);

  NewPosting posting;
  posting.voucher_type = form.voucher_type;
  posting.ledger_id = form.ledger_id;
  posting.category = store::text_or_empty(*ledger, store::ledger_field::kName);
  posting.type = group != nullptr ? store::text_or_empty(*group, store::ledger_field::kNature)
                                  : std::string("Expense");
  posting.amount = form.amount;
  posting.is_debit = form.is_debit;
  posting.payment_mode = form.payment_mode;
  posting.at_ms = voucher_moment(form.date, form.time, now_ms);
  posting.description = form.narration;
  return posting;
}

VoucherForm voucher_form_from(const boost::json::object& args) {
  using bridge::text_arg;
  // The values fill VoucherForm by position, so their order must follow its fields; two swapped
  // texts would still compile. Each key must be present, and a blank date is sent as "".
  return {text_arg(args, "voucherType"),
          text_arg(args, "ledgerId"),
          bridge::number_arg(args, "amount"),
          bridge::bool_arg(args, "isDebit"),
          text_arg(args, "paymentMode"),
          text_arg(args, "date"),
          text_arg(args, "time"),
          text_arg(args, "narration")};
}

}  // namespace roomvale::accounting
