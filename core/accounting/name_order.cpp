#include "core/accounting/name_order.hpp"

#include <tuple>

namespace roomvale::accounting {
namespace {

// Primary weight of one byte: separators, then digits, then letters
// (folded), then the bytes of other scripts in their own order.
std::tuple<int, int> weight(unsigned char c) {
  if (c >= '0' && c <= '9') return {1, c};
  if (c >= 'a' && c <= 'z') return {2, c};
  if (c >= 'A' && c <= 'Z') return {2, c - 'A' + 'a'};
  if (c >= 0x80) return {3, c};
  return {0, c};
}

}  // namespace

bool name_before(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto wa = weight(static_cast<unsigned char>(a[i]));
    const auto wb = weight(static_cast<unsigned char>(b[i]));
    if (wa != wb) return wa < wb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Same letters: lower case first, as the locale's tie-break does.
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] > b[i];
  }
  return false;
}

}  // namespace roomvale::accounting
