/*
 * Builds the plain text of a guest message from its details. message_body joins the lines in a
 * fixed order and calls kind_label for the heading and message_total_text for the amount. The
 * amount is rounded on its decimal digits, not by arithmetic on the double, and only its whole
 * part goes to format_rupees for grouping.
 */
#include "core/messaging/message_body.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>

#include "core/documents/amounts.hpp"

namespace roomvale::messaging {
namespace {

// Every caller shares the product's own name, whatever the company is called.
constexpr std::string_view kHotelName = "Roomvale";

// A kind without an entry, the empty text included, is headed "Receipt", so a new kind works
// before it has a label.
std::string kind_label(const std::string& kind) {
  static const std::map<std::string, std::string, std::less<>> kLabels = {
      {"invoice", "Invoice"},
      {"registration", "Registration"},
      {"advance", "Advance Receipt"},
      {"food_order", "Food Bill"},
      {"tab_statement", "Restaurant Tab"}};
  const auto found = kLabels.find(kind);
  return found != kLabels.end() ? found->second : "Receipt";
}

// Adds one unit in the last place of the decimal number `whole`.`fraction`.
void add_last_place(std::string& whole, std::string& fraction) {
  // The fraction comes first so that a carry runs on into the whole part: 9.99 turns to zeros
  // digit by digit, then the insert below gives 10.00.
  for (std::string* part : {&fraction, &whole}) {
    for (auto digit = part->rbegin(); digit != part->rend(); ++digit) {
      if (*digit != '9') {
        ++*digit;
        return;
      }
      *digit = '0';
    }
  }
  whole.insert(whole.begin(), '1');
}

}  // namespace

std::string message_total_text(double total) {
  if (!std::isfinite(total)) total = 0;
  // The shortest decimal text that reads back as the total, rounded as
  // written: 1.005 gives "1.01", as a locale formatter shows it.
  char buffer[512];
  // 512 bytes hold even the extremes in fixed form: the largest double has 309 digits, and the
  // smallest needs a little over 320 places.
  const auto printed =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(total), std::chars_format::fixed);
  const std::string text(buffer, printed.ec == std::errc() ? printed.ptr : buffer);
  const auto dot = text.find('.');
  std::string whole = text.substr(0, dot);
  std::string paise = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  if (paise.size() > 2) {
    // The third decimal alone decides, since 5 or more there means at least half a paisa. 0.999
    // keeps 99, is raised to 1.00, and then loses its zeros to print as 1.
    const bool round_up = paise[2] >= '5';
    paise.resize(2);
    if (round_up) add_last_place(whole, paise);
  }
  while (!paise.empty() && paise.back() == '0') paise.pop_back();

  double whole_rupees = 0;
  std::from_chars(whole.data(), whole.data() + whole.size(), whole_rupees);
  std::string grouped = documents::format_rupees(whole_rupees, false);
  if (!paise.empty()) grouped += "." + paise;
  // A small negative total whose text comes out as just "0" gets no minus.
  return total < 0 && grouped != "0" ? "-" + grouped : grouped;
}

std::string message_body(const MessageDetails& details) {
  std::string body = std::string(kHotelName) + " — " + kind_label(details.kind);
  body += "\nRef: " + details.reference;
  body += "\nGuest: " + details.customer_name;
  for (const auto& line : details.extra_lines) body += "\n" + line;
  body += "\nTotal: ₹" + message_total_text(details.total);
  if (!details.payment_mode.empty()) body += "\nPaid via: " + details.payment_mode;
  body += "\nThank you for your visit.";
  return body;
}

}  // namespace roomvale::messaging
