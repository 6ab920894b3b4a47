/*
 * Builds the cost line of an advance, putting the payment mode and, if the booking date parses,
 * its local day into the bracketed sub-label.
 */
#include "core/documents/advance_line.hpp"

#include "core/common/date_text.hpp"
#include "core/store/records/iso_instant.hpp"

namespace roomvale::documents {
namespace {

// Changes a to z and leaves other bytes alone, so UTF-8 text stays intact whatever the locale.
std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

CostLine advance_line(double amount, std::string_view payment_mode, std::string_view booking_date,
                      std::string_view label) {
  std::string sub_label = "(" + upper_ascii(payment_mode.empty() ? "Cash" : payment_mode);
  if (const auto booked = store::parse_iso_instant(booking_date)) {
    sub_label += " \u00B7 " + short_date_text(Clock::to_local(*booked));
  }
  sub_label += ")";
  return CostLine{std::string(label), std::move(sub_label), amount, false, true};
}

}  // namespace roomvale::documents
