#include "host/diagnostics.hpp"

#include <cstdio>
#include <string>

namespace roomvale::host {

void print_diagnostic(std::string_view line) noexcept {
  try {
    // Built first and written at once so that lines from different threads
    // do not interleave.
    std::string text = "[Roomvale] ";
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  } catch (...) {
    // Diagnostics are best effort.
  }
}

}  // namespace roomvale::host
