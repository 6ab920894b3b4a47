#pragma once
#include <string>
#include <string_view>

#include "core/common/command_error.hpp"

namespace roomvale {

// Refuses input the user can fix, with the system's own text.
[[noreturn]] inline void refuse(std::string_view text) {
  throw CommandError(ErrorKind::Invalid, std::string(text));
}

}  // namespace roomvale
