/*
 * Builds the rows of a made-up ledger statement as JSON objects of text cells, oldest first, with
 * a running balance. One generator, started from the caller's seed, drives the choice of ledger,
 * amount, particulars and mode, while dates and serial numbers follow from the row index. The
 * order of the draws is thus part of the result: adding, dropping or moving one changes the rows
 * after it.
 */
#include "bench/documents/ledger_rows.hpp"

#include <boost/json/object.hpp>
#include <random>
#include <string>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/documents/amounts.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::bench {
namespace {

namespace json = boost::json;

constexpr std::int64_t kStartMs = 1'743'465'600'000;  // 2025-04-01 00:00 UTC, a financial year
constexpr std::int64_t kDayMs = 86'400'000;

// The debit flag decides three things together: the "PV-" or "RV-" prefix, which amount column is
// filled, and whether the balance falls or rises.
struct Ledger {
  const char* name;
  const char* particulars;
  bool debit;
};
const Ledger kLedgers[] = {{"Room Revenue", "Room charges at check-out", false},
                           {"Restaurant Sales", "Restaurant sale", false},
                           {"GST Output", "GST on restaurant sale", false},
                           {"Discount Allowed", "Discount allowed", true},
                           {"Housekeeping Stock", "Stock purchase", true},
                           {"Electricity", "KSEB bill for the month", true}};
// "Cash" stands twice, so it comes up in about two rows of five.
const char* const kModes[] = {"Cash", "Online", "Bank", "Cash", "Journal"};
const char* const kLongParticulars[] = {
    "Tab settled with checkout — guest asked to split the bill across two cards and pay the "
    "remainder in cash; receipt re-issued in the company's name for reimbursement",
    "Advance from Ananya Krishnan for a three-night reservation of two deluxe rooms over the "
    "festival weekend, confirmed by phone and followed up by e-mail",
    "Adjustment for the corporate agreement with Malabar Spice Traders Pvt. Ltd.: ten per cent "
    "off the room tariff for stays booked through their travel desk"};

}  // namespace

json::array generate_ledger_rows(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  // Yields 0 to n - 1 and needs n above zero. A plain remainder, unlike the standard
  // distributions, gives the same numbers with every standard library.
  const auto pick = [&random](int n) {
    return static_cast<int>(random() % static_cast<std::uint64_t>(n));
  };
  json::array rows;
  rows.reserve(count);
  double balance = 250'000;
  // Row 27 falls at 21:00 Indian time and row 28 at 07:30 the next day, so a day's postings stay
  // within one Indian date.
  for (std::size_t i = 0; i < count; ++i) {
    // 28 postings a day, half an hour apart from 07:30 Indian time.
    const std::int64_t ms = kStartMs + static_cast<std::int64_t>(i / 28) * kDayMs + 2 * 3'600'000 +
                            static_cast<std::int64_t>(i % 28) * 1'800'000;
    const Ledger& ledger = kLedgers[pick(static_cast<int>(std::size(kLedgers)))];
    // Multiples of 50, from 50 to 20,000.
    const double amount = 50.0 * (1 + pick(400));
    balance += ledger.debit ? -amount : amount;
    // Three rows in a row share a serial number: rows 0 to 2 get 1, rows 3 to 5 get 2.
    const std::string reference = store::format_serial_number(1 + i / 3, ms, "HSB");
    std::string particulars = std::string(ledger.particulars) + " — " + reference;
    // The 3 is the number of texts in kLongParticulars and must follow it. That draw happens only
    // when the first gives 0.
    if (pick(5) == 0) particulars = kLongParticulars[pick(3)] + std::string(" (") + reference + ")";
    rows.push_back(json::object{
        {"Date", short_date_text(Clock::to_local(ms))},
        {"Voucher No", std::string(ledger.debit ? "PV-" : "RV-") + std::to_string(1001 + i)},
        {"Ledger", ledger.name},
        {"Particulars", std::move(particulars)},
        {"Mode", kModes[pick(static_cast<int>(std::size(kModes)))]},
        {"Debit", ledger.debit ? documents::format_rupees(amount) : ""},
        {"Credit", ledger.debit ? "" : documents::format_rupees(amount)},
        {"Balance", documents::format_rupees(balance)}});
  }
  return rows;
}

}  // namespace roomvale::bench
