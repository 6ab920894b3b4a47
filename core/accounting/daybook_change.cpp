/*
 * Formats amounts and counts for summaries; only exactly 1 takes the singular, so zero gives "0
 * entries".
 */
#include "core/accounting/daybook_change.hpp"

#include "core/json/json_text.hpp"

namespace roomvale::accounting {

std::string rupee_text(double amount) { return "₹" + json::number_text(amount); }

std::string entries_text(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " entry" : " entries");
}

}  // namespace roomvale::accounting
