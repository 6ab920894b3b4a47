#pragma once
#include <string_view>

namespace roomvale::host {

enum class DuplicateKeys { Allowed, Rejected };

// Whether `text` is exactly one JSON value (surrounding white space allowed,
// no comments). Nothing is built, so arbitrarily deep documents are checked
// without recursion.
bool is_json_text(std::string_view text, DuplicateKeys duplicates = DuplicateKeys::Allowed);

}  // namespace roomvale::host
