#pragma once
#include <string_view>

// The directory's and the registration form's searches run over every
// guest on each keystroke, so they compare in place instead of lower-casing
// a copy of each field.
namespace roomvale::frontoffice {

// Whether `text` holds `needle` with ASCII letters compared without case;
// `needle` is already lower-cased (store::lower_ascii). An empty needle is
// held by every text.
bool contains_folded(std::string_view text, std::string_view needle);

}  // namespace roomvale::frontoffice
