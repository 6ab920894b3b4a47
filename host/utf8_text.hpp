#pragma once
#include <string>
#include <string_view>

namespace roomvale::host {

bool is_valid_utf8(std::string_view bytes) noexcept;

// Valid sequences unchanged; each maximal ill-formed subsequence becomes one
// U+FFFD, the substitution Unicode recommends.
std::string utf8_lossy(std::string_view bytes);

// True for an empty text or one made only of Unicode White_Space characters.
bool is_blank(std::string_view text) noexcept;

}  // namespace roomvale::host
