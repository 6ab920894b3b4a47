/*
 * Copies out the span between a text's outermost non-blank characters.
 */
#include "core/common/trimmed_text.hpp"

namespace roomvale {

std::string trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(kSpace);
  // Empty or all-blank text stops here; substr would throw on npos.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

}  // namespace roomvale
