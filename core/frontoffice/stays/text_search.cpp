/*
 * Searches a text for a lower-cased needle by trying each start position in turn, without
 * allocating.
 */
#include "core/frontoffice/stays/text_search.hpp"

namespace roomvale::frontoffice {
namespace {

// Bytes outside A to Z pass through unchanged, so accented letters in UTF-8 must match exactly.
char folded(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

}  // namespace

bool contains_folded(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return false;
  for (std::size_t at = 0; at + needle.size() <= text.size(); ++at) {
    std::size_t matched = 0;
    while (matched < needle.size() && folded(text[at + matched]) == needle[matched]) ++matched;
    if (matched == needle.size()) return true;
  }
  return false;
}

}  // namespace roomvale::frontoffice
