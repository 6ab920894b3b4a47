#pragma once
#include <string_view>

namespace roomvale::host {

// One line on standard error, prefixed "[Roomvale] " and ended by a line feed.
void print_diagnostic(std::string_view line) noexcept;

}  // namespace roomvale::host
