#pragma once
#include <string_view>

// The largest figures a hotel can mean. Anything beyond them is a slip of
// the keyboard or a broken request, and stored it would fill every report
// with nonsense; so a typed value outside its range is refused and nothing
// is stored. Figures already on file are shown as they are.
namespace roomvale::limits {

struct Range {
  double least;
  double most;
  std::string_view refusal;  // the sentence the user sees
};

// What one entry may carry: up to one hundred crore rupees.
inline constexpr Range kAmount{0, 1'000'000'000, "Enter an amount from ₹0 to ₹1,00,00,00,000"};
// Stock moved, held or ordered in one go.
inline constexpr Range kQuantity{0, 1'000'000, "Enter a quantity from 0 to 10,00,000"};
// Receipt and booking counters.
inline constexpr Range kCounter{0, 999'999'999, "Enter a number from 0 to 99,99,99,999"};
// Tax and discount percentages.
inline constexpr Range kPercent{0, 100, "Enter a rate from 0 to 100"};
// Guests in one booking, and the units of one add-on.
inline constexpr Range kHeadcount{0, 1'000, "Enter a number from 0 to 1,000"};

// Finite and within the range, both ends included.
bool within(double value, const Range& range);
// Refuses (CommandError invalid, with the range's sentence) a value outside.
void require_within(double value, const Range& range);

}  // namespace roomvale::limits
