#pragma once
#include <string_view>

namespace roomvale::accounting {

// Names in the order the views' locale sorts them: letters compare without
// regard to case ("Bank Account" before "BANQUET"), spaces and punctuation
// before digits before letters; only names equal but for case compare
// lower case first.
bool name_before(std::string_view a, std::string_view b);

}  // namespace roomvale::accounting
