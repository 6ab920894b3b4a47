#include "host/allocator_tuning.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace roomvale::host {
namespace {

constexpr const char* kVariable = "GLIBC_TUNABLES";
constexpr const char* kSettings =
    "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864:"
    "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824";

}  // namespace

void use_tuned_allocator(char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  (void)argv;  // the sanitizer brings its own allocator
#else
  const char* current = std::getenv(kVariable);
  std::string value = current != nullptr ? current : "";
  if (value.find("glibc.malloc.") != std::string::npos) return;  // set already, or by the caller
  value = value.empty() ? kSettings : value + ":" + kSettings;
  if (::setenv(kVariable, value.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not started again: the settings would only reach child processes.
  ::unsetenv(kVariable);
  if (current != nullptr) ::setenv(kVariable, current, 1);
#endif
}

}  // namespace roomvale::host
