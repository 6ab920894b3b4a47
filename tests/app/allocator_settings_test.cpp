// The allocator settings made at start-up: which ones the environment takes
// over, and that the allocator accepts the values.
#include "core/app/allocator_settings.hpp"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SANITIZER_ALLOCATOR 1
#endif
#endif

namespace roomvale::app {
namespace {

std::vector<std::string> tunables_made(const std::map<std::string, std::string>& environment) {
  std::vector<std::string> out;
  for (const auto& setting : allocator_settings([&environment](const char* name) -> const char* {
         const auto it = environment.find(name);
         return it == environment.end() ? nullptr : it->second.c_str();
       })) {
    out.emplace_back(setting.tunable);
  }
  return out;
}

TEST(AllocatorSettings, ASettingTheEnvironmentNamesIsLeftToIt) {
  const std::string top_pad = "glibc.malloc.top_pad";
  const std::string mmap = "glibc.malloc.mmap_threshold";
  const std::string trim = "glibc.malloc.trim_threshold";
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> made;
  };
  for (const auto& c : std::vector<Case>{
           {{}, {top_pad, mmap, trim}},
           {{{"GLIBC_TUNABLES", ""}}, {top_pad, mmap, trim}},
           // Huge pages only: the other three are still ours to make.
           {{{"GLIBC_TUNABLES", "glibc.malloc.hugetlb=1"}}, {top_pad, mmap, trim}},
           // The settings the program once started itself again with.
           {{{"GLIBC_TUNABLES",
              "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864:"
              "glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=1073741824"}},
            {}},
           {{{"GLIBC_TUNABLES", "glibc.malloc.top_pad=0"}}, {mmap, trim}},
           {{{"GLIBC_TUNABLES", "glibc.rtld.nns=4:glibc.malloc.trim_threshold=5"}},
            {top_pad, mmap}},
           // A name that only begins like one of ours is another setting.
           {{{"GLIBC_TUNABLES", "glibc.malloc.mmap_max=0:glibc.malloc.top_pad_x=1"}},
            {top_pad, mmap, trim}},
           {{{"GLIBC_TUNABLES", "xglibc.malloc.top_pad=1"}}, {top_pad, mmap, trim}},
           // Named without a value still counts as named.
           {{{"GLIBC_TUNABLES", "glibc.malloc.mmap_threshold"}}, {top_pad, trim}},
           // The older variables mean the same settings.
           {{{"MALLOC_TOP_PAD_", "0"}}, {mmap, trim}},
           {{{"MALLOC_MMAP_THRESHOLD_", "4096"}, {"MALLOC_TRIM_THRESHOLD_", "0"}}, {top_pad}},
           {{{"MALLOC_TOP_PAD_", ""}, {"GLIBC_TUNABLES", "glibc.malloc.hugetlb=1"}}, {mmap, trim}},
       }) {
    std::string shown;
    for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
    EXPECT_EQ(tunables_made(c.environment), c.made) << shown;
  }
}

TEST(AllocatorSettings, BlocksUpTo32MbComeFromTheHeapOnceTuned) {
#if defined(SANITIZER_ALLOCATOR)
  GTEST_SKIP() << "the sanitizer's allocator has no such settings";
#else
  bool ours = false;
  for (const auto& setting :
       allocator_settings([](const char* name) { return std::getenv(name); })) {
    ours = ours || setting.option == M_MMAP_THRESHOLD;
  }
  if (!ours) GTEST_SKIP() << "the environment sets the mmap threshold";
  tune_allocator();
  // Untuned, the allocator maps any block above 128 kB (at start) by itself.
  const auto mapped_before = ::mallinfo2().hblks;
  void* block = std::malloc(std::size_t{24} << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(::mallinfo2().hblks, mapped_before);
  std::free(block);
#endif
}

}  // namespace
}  // namespace roomvale::app
