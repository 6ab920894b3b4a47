/*
 * Folds the posting list into one running balance per Pay Later customer, then uses those balances
 * for the outstanding list and for checking a payment. guest_balances is the base:
 * debtors_outstanding filters, sorts and prints its rows, while settlement_posting receives such
 * rows from its caller. Sums stay unrounded while they build up and are rounded when read, so
 * status, filter, sort and over-payment check share one figure. A settlement is written as a
 * credit on the debtors ledger with the customer id in its metadata, which is what makes a later
 * fold count it as paid.
 */
#include "core/accounting/debtor_outstanding.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/accounting/chart.hpp"
#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"
#include "core/common/value_limits.hpp"
#include "core/store/records/iso_instant.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/ledger.hpp"
#include "core/store/records/money.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::accounting {
namespace {

namespace json = boost::json;
namespace field = store::transaction_field;
namespace meta = store::transaction_meta;

// Thirty days are 2,592,000,000 ms, more than a 32-bit int holds, so the LL keeps the product in
// 64 bits.
constexpr std::int64_t kRecentMs = 30LL * 24 * 60 * 60 * 1000;

// Rupees as the dialog prints them: whole amounts without decimals.
std::string rupees(double amount) {
  char text[48];
  // Prints 1200 as "1200" and 999.5 as "999.5". The zero test also catches negative zero, which
  // would otherwise print as "-0".
  std::snprintf(text, sizeof text, "%.15g", amount == 0 ? 0.0 : amount);
  return text;
}

// A metadata value as text: ids may have been stored as numbers.
std::string meta_text(const json::object& metadata, std::string_view key) {
  const auto* value = store::find_field(metadata, key);
  if (value == nullptr) return {};
  if (value->is_string()) return std::string(value->get_string());
  // A customer id stored as the number 42 becomes "42" and so falls together with postings that
  // hold it as text.
  if (value->is_number()) return rupees(value->to_number<double>());
  return {};
}

}  // namespace

double GuestOutstanding::rounded_outstanding() const {
  const double rounded = store::round_rupees(outstanding);
  // A small negative balance can round to negative zero; returning a plain 0 drops the sign.
  return rounded == 0 ? 0 : rounded;
}

std::string GuestOutstanding::status() const {
  const double rounded = rounded_outstanding();
  if (rounded == 0) return "Settled";
  if (rounded < 0) return "Credit";
  // Only positive balances get this far. With 1000 owed and 400 paid the guest is "Partial ·
  // Owes"; with nothing paid, "Owes".
  return paid > 0 ? "Partial · Owes" : "Owes";
}

double GuestOutstanding::percent_paid() const {
  // A guest whose postings in the year are all payments has owed 0, and the division below needs
  // this guard. Paying 1200 against 1000 gives 120, which the cap brings down to 100.
  if (owed == 0) return 0;
  return std::min(100.0, store::round_rupees(paid / owed * 100));
}

std::vector<GuestOutstanding> guest_balances(const json::array& transactions,
                                             const std::optional<YearRange>& year) {
  std::vector<GuestOutstanding> guests;
  // Maps a customer id to a position in guests. A position survives the vector growing, where a
  // pointer or reference would not.
  TextMap<std::size_t> index;
  for (const auto& entry : transactions) {
    const auto* posting = entry.if_object();
    if (posting == nullptr) continue;
    const auto* metadata = store::object_field(*posting, field::kMetadata);
    if (metadata == nullptr) continue;
    const std::string customer = meta_text(*metadata, meta::kCreditCustomerId);
    if (customer.empty()) continue;
    const std::string date = store::text_or_empty(*posting, field::kDate);
    // Postings outside the year are left out altogether, so a debt from an earlier year is not
    // carried into this balance. Without a range, postings of every date count.
    if (year && !in_year(date, *year)) continue;

    const bool on_debtors = store::read_ledger_id(*posting) == store::system_ledger::kSundryDebtors;
    if (!on_debtors && store::read_payment_mode(*posting) != "Credit") continue;
    // On the debtors ledger a debit is owed; through the "Credit" mode the
    // posting's credit is (the Pay Later check-out).
    const bool owes = store::read_is_debit(*posting) == on_debtors;

    // emplace leaves a known customer's entry alone. For a new one, guests.size() is the slot the
    // push_back below fills, so the two must stay together. Name and phone come from the first
    // posting met and are not updated by later ones.
    auto [found, added] = index.emplace(customer, guests.size());
    if (added) {
      GuestOutstanding guest;
      guest.customer_id = customer;
      guest.name = meta_text(*metadata, meta::kCreditCustomerName);
      if (guest.name.empty()) guest.name = "Guest";
      guest.phone = meta_text(*metadata, meta::kCreditCustomerPhone);
      guests.push_back(std::move(guest));
    }
    GuestOutstanding& guest = guests[found->second];
    const double amount = store::number_or_zero(*posting, field::kAmount);
    if (owes) {
      guest.outstanding += amount;
      guest.owed += amount;
    } else {
      guest.outstanding -= amount;
      guest.paid += amount;
      if (on_debtors &&
          store::posting_kind_of(*posting) == store::posting_kind::kDebtorSettlement) {
        ++guest.settlements;
      }
    }
    // A date that cannot be parsed counts as time 0. The test for an empty last_activity still
    // lets the first posting record its date text then, and a later posting replaces it only with
    // a strictly greater time.
    const std::int64_t at = store::parse_iso_instant(date).value_or(0);
    if (guest.last_activity.empty() || at > guest.last_activity_ms) {
      guest.last_activity_ms = at;
      guest.last_activity = date;
    }
  }
  return guests;
}

json::array settle_quick_amounts(double outstanding) {
  // Written as a negated comparison so that NaN also ends here, along with zero and credit
  // balances.
  if (!(outstanding > 0)) return {};
  const auto part = [outstanding](double share) {
    // The floor of 1 keeps a share of a tiny balance payable, since settlement_posting refuses an
    // amount that rounds to 0. An outstanding 1000 gives 1000, 500, 250 and 750.
    return std::max(1.0, store::round_rupees(outstanding * share));
  };
  json::array buttons;
  const std::pair<const char*, double> choices[] = {
      {"Full", outstanding}, {"Half", part(0.5)}, {"1/4", part(0.25)}, {"3/4", part(0.75)}};
  for (const auto& [label, amount] : choices) {
    buttons.push_back(json::object{{"label", label}, {"amount", store::number_value(amount)}});
  }
  return buttons;
}

std::string settle_preview(double outstanding, double amount) {
  const double paying = store::round_rupees(amount);
  // Both sides are rounded before subtracting, as in the actual settlement. Against 1500, paying
  // 500 leaves 1000 owed and paying 2000 leaves a credit of 500. With nothing outstanding and
  // nothing paid, the text is "Remaining ₹0 owed", not "Fully settled".
  const double rest = store::round_rupees(outstanding) - paying;
  if (rest == 0 && paying > 0) return "✓ Fully settled";
  if (rest < 0) return "Credit ₹" + rupees(-rest) + " to guest";
  return "Remaining ₹" + rupees(rest) + " owed";
}

json::object debtors_outstanding(const json::array& transactions,
                                 const std::optional<YearRange>& year, std::int64_t now_ms) {
  auto guests = guest_balances(transactions, year);
  // Only guests with a zero balance can drop out, once their last activity is more than 30 days
  // old. An activity time of 0, from an unreadable date, counts as long past.
  std::erase_if(guests, [now_ms](const GuestOutstanding& guest) {
    return guest.rounded_outstanding() == 0 && now_ms - guest.last_activity_ms > kRecentMs;
  });
  std::stable_sort(guests.begin(), guests.end(),
                   [](const GuestOutstanding& a, const GuestOutstanding& b) {
                     // Owing means any non-zero balance here, so guests in credit sort with the
                     // debtors and are included in the owing count below. Ties in both keys keep
                     // the order first met, because the sort is stable.
                     const bool a_owing = a.rounded_outstanding() != 0;
                     const bool b_owing = b.rounded_outstanding() != 0;
                     if (a_owing != b_owing) return a_owing;
                     return a.last_activity_ms > b.last_activity_ms;
                   });
  json::array rows;
  std::size_t owing = 0;
  for (const auto& guest : guests) {
    const double outstanding = guest.rounded_outstanding();
    if (outstanding != 0) ++owing;
    rows.push_back(json::object{
        {"customerId", guest.customer_id},
        {"name", guest.name},
        {"phone", guest.phone.empty() ? json::value(nullptr) : json::value(guest.phone)},
        {"outstanding", store::number_value(outstanding)},
        {"owed", store::number_value(store::round_rupees(guest.owed))},
        {"paid", store::number_value(store::round_rupees(guest.paid))},
        {"percentPaid", store::number_value(guest.percent_paid())},
        {"status", guest.status()},
        {"settlements", guest.settlements},
        {"lastActivity", guest.last_activity},
        {"quickAmounts", settle_quick_amounts(outstanding)}});
  }
  return {{"guests", std::move(rows)}, {"owing", owing}, {"total", guests.size()}};
}

NewPosting settlement_posting(const Settlement& settlement,
                              const std::vector<GuestOutstanding>& guests, std::int64_t now_ms) {
  const double amount = store::round_rupees(settlement.amount);
  // The amount is rounded first, so a fraction that rounds to 0 is refused. NaN fails every
  // ordering test, so amount <= 0 alone would let it through.
  if (!std::isfinite(amount) || amount <= 0) refuse(kSettleAmountRefusal);
  limits::require_within(amount, limits::kAmount);
  const auto guest = std::find_if(guests.begin(), guests.end(), [&](const auto& candidate) {
    return candidate.customer_id == settlement.customer_id;
  });
  if (guest == guests.end()) refuse("This guest has no Pay Later balance in the selected year");
  if (std::find(std::begin(kSettleModes), std::end(kSettleModes), settlement.mode) ==
      std::end(kSettleModes)) {
    refuse("Payment mode must be Cash, Online or Bank");
  }
  if (settlement.narration.size() > kSettleNarrationLimit) {
    refuse("Narration must be at most 200 characters");
  }
  const double outstanding = guest->rounded_outstanding();
  // With 1000 outstanding, 1000 passes and 1001 raises the question; the same request with
  // confirm_excess set then goes through. For a guest already in credit, any accepted amount
  // raises it.
  if (amount > outstanding + 0.5 && !settlement.confirm_excess) {
    refuse("The amount (₹" + rupees(amount) + ") is greater than the outstanding (₹" +
           rupees(outstanding) +
           "). Continuing will create a credit balance for the customer. Proceed?");
  }

  // guest_balances groups by this customer id and counts settlements by this type, so a posting
  // without them would not reduce the guest's balance or raise the count.
  json::object metadata{{meta::kType, store::posting_kind::kDebtorSettlement},
                        {meta::kCreditCustomerId, guest->customer_id},
                        {meta::kCreditCustomerName, guest->name},
                        {meta::kCreditCustomerPhone, guest->phone},
                        {"settledVia", settlement.mode}};
  if (!settlement.narration.empty()) metadata["narration"] = settlement.narration;

  NewPosting posting;
  posting.id = IdSource::next() + "-debtor";
  posting.voucher_type = "Receipt";
  posting.ledger_id = store::system_ledger::kSundryDebtors;
  posting.category = "Debtor Settlement";
  posting.type = "Asset";
  posting.amount = amount;
  // A credit on the debtors ledger is what guest_balances reads as a payment; a debit here would
  // raise the debt instead.
  posting.is_debit = false;
  posting.payment_mode = settlement.mode;
  posting.at_ms = now_ms;
  posting.description = "Settled by " + guest->name +
                        (settlement.narration.empty() ? "" : " — " + settlement.narration);
  posting.metadata = std::move(metadata);
  // Numbered by the next load, like every posting made outside the day book.
  posting.numbered = false;
  return posting;
}

// Works from the posting's JSON rather than the request, so it shows the rounded amount. Without
// metadata the name is left blank.
std::string settlement_summary(const json::object& posting) {
  const auto* metadata = store::object_field(posting, field::kMetadata);
  const std::string name =
      metadata == nullptr ? std::string() : meta_text(*metadata, meta::kCreditCustomerName);
  return "Debtor settlement — " + name + " (₹" +
         rupees(store::number_or_zero(posting, field::kAmount)) + " via " +
         store::text_or_empty(posting, field::kPaymentMode) + ")";
}

}  // namespace roomvale::accounting
