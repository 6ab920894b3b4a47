#include "core/app/allocator_settings.hpp"

#include <malloc.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ROOMVALE_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROOMVALE_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace roomvale::app {
namespace {

constexpr AllocatorSetting kSettings[] = {
    {M_TOP_PAD, 64 << 20, "glibc.malloc.top_pad", "MALLOC_TOP_PAD_"},
    // Half of a thread arena's heap (64 MB); a larger block, such as a whole
    // document's text, still gets a mapping of its own, handed back when freed.
    {M_MMAP_THRESHOLD, 32 << 20, "glibc.malloc.mmap_threshold", "MALLOC_MMAP_THRESHOLD_"},
    {M_TRIM_THRESHOLD, 1 << 30, "glibc.malloc.trim_threshold", "MALLOC_TRIM_THRESHOLD_"},
};

// Whether a GLIBC_TUNABLES text ("name=value:name=value") names `tunable`.
bool names_tunable(std::string_view tunables, std::string_view tunable) {
  while (!tunables.empty()) {
    const auto end = tunables.find(':');
    const auto item = tunables.substr(0, end);
    if (item.substr(0, item.find('=')) == tunable) return true;
    if (end == std::string_view::npos) break;
    tunables.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

std::vector<AllocatorSetting> allocator_settings(const EnvironmentLookup& environment) {
  const char* tunables = environment("GLIBC_TUNABLES");
  std::vector<AllocatorSetting> out;
  for (const auto& setting : kSettings) {
    if (tunables != nullptr && names_tunable(tunables, setting.tunable)) continue;
    if (environment(std::string(setting.alias).c_str()) != nullptr) continue;
    out.push_back(setting);
  }
  return out;
}

void tune_allocator() {
#if !defined(ROOMVALE_SANITIZER_ALLOCATOR)
  for (const auto& setting :
       allocator_settings([](const char* name) { return std::getenv(name); })) {
    ::mallopt(setting.option, setting.value);
  }
#endif
}

}  // namespace roomvale::app
