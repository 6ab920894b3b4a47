#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounting/financial_years.hpp"
#include "core/accounting/posting.hpp"

// What each Pay Later guest still owes, and recording what they pay.
namespace roomvale::accounting {

struct GuestOutstanding {
  std::string customer_id;
  std::string name;
  std::string phone;
  double outstanding = 0;  // signed: below 0 the hotel owes the guest
  double owed = 0;
  double paid = 0;
  int settlements = 0;
  std::int64_t last_activity_ms = 0;
  std::string last_activity;  // the posting's stored date

  double rounded_outstanding() const;
  // "Settled", "Credit", "Partial · Owes" or "Owes".
  std::string status() const;
  // min(100, round(paid / owed × 100)); 0 when nothing was owed.
  double percent_paid() const;
};

// Every guest met in the year's postings that carry a credit customer, in
// the order first met.
std::vector<GuestOutstanding> guest_balances(const boost::json::array& transactions,
                                             const std::optional<YearRange>& year);

// {guests: [...], owing, total}: guests still owing or owed, or active in
// the last 30 days before now_ms; the owing ones first, then the latest
// activity first. Each guest carries its settle dialog's quick amounts.
boost::json::object debtors_outstanding(const boost::json::array& transactions,
                                        const std::optional<YearRange>& year, std::int64_t now_ms);

// The settle dialog's buttons while something is owed: "Full", "Half",
// "1/4", "3/4" with their amounts ([] when nothing is owed).
boost::json::array settle_quick_amounts(double rounded_outstanding);

// "✓ Fully settled", "Credit ₹500 to guest" or "Remaining ₹1000 owed".
std::string settle_preview(double rounded_outstanding, double amount);

inline constexpr std::string_view kSettleModes[] = {"Cash", "Online", "Bank"};
inline constexpr std::string_view kSettleAmountRefusal = "Enter a positive amount to settle";
inline constexpr std::size_t kSettleNarrationLimit = 200;

struct Settlement {
  std::string customer_id;
  double amount = 0;
  std::string mode;
  std::string narration;
  bool confirm_excess = false;
};

// The posting that records a guest's payment, checked against what the
// guest owes in the year: throws CommandError (invalid) for an amount that
// rounds to 0 or less, an unknown guest or mode, a narration above 200
// characters, and an unconfirmed over-payment (the dialog's question).
NewPosting settlement_posting(const Settlement& settlement,
                              const std::vector<GuestOutstanding>& guests, std::int64_t now_ms);

// "Debtor settlement — <name> (₹<amount> via <mode>)"
std::string settlement_summary(const boost::json::object& posting);

}  // namespace roomvale::accounting
