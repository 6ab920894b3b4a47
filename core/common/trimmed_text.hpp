#pragma once
#include <string>
#include <string_view>

namespace roomvale {

// `text` without leading and trailing white space (ASCII space, tab, line
// breaks, form feed, vertical tab), as typed input is cleaned before it is
// compared or stored.
std::string trimmed(std::string_view text);

}  // namespace roomvale
