#pragma once
#include <string>
#include <vector>

namespace roomvale::messaging {

struct MessageDetails {
  std::string kind;  // "invoice", "registration", "advance", "food_order", "tab_statement", …
  std::string reference;
  std::string customer_name;
  double total = 0;
  std::string payment_mode;              // empty: no "Paid via" line
  std::vector<std::string> extra_lines;  // the restaurant's item lines, say
};

// The text sent to the guest, one item per line:
//   Roomvale — Invoice
//   Ref: …
//   Guest: …
//   (extra lines)
//   Total: ₹1,23,456.5
//   Paid via: …        (when a payment mode is given)
//   Thank you for your visit.
std::string message_body(const MessageDetails& details);

// The total grouped the Indian English way (1,23,456), with up to two
// decimals only when it has paise (1234.5 → "1,234.5", 1234.567 → "1,234.57",
// halves rounded away from zero); a minus sign in front of a negative total.
std::string message_total_text(double total);

}  // namespace roomvale::messaging
