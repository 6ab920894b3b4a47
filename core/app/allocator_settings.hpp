#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace roomvale::app {

// The memory allocator's settings for a process that holds a whole hotel's
// document. Fresh memory is slow to touch the first time on the machines we
// run on, and a load or a large answer touches hundreds of megabytes, so:
//   - the heap grows in 64 MB steps, not in many small ones;
//   - blocks up to 32 MB come from the heap, and up to 1 GB of freed memory
//     is kept for the next load or answer instead of being handed back and
//     touched again (a process keeps the memory of its largest moment).
// Made in-process, so that the processes we start (the web view's helpers,
// a mail program) keep the allocator's defaults. Huge pages for the whole
// heap are not among them: glibc takes that setting only from GLIBC_TUNABLES
// at process start, which every child would inherit; a large file's text
// asks for huge pages where it is read (host/file_io.cpp) instead.
struct AllocatorSetting {
  int option;                // M_TOP_PAD, M_MMAP_THRESHOLD or M_TRIM_THRESHOLD
  int value;                 // bytes
  std::string_view tunable;  // the same setting's name in GLIBC_TUNABLES
  std::string_view alias;    // and its older environment variable
};

// Reads an environment variable: its value, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The settings to make: all of them, less those that the environment names
// already (in GLIBC_TUNABLES or by their older variables), since whoever
// started the program meant those.
std::vector<AllocatorSetting> allocator_settings(const EnvironmentLookup& environment);

// Makes the settings with mallopt; first thing in main, before the document
// or the threads that read it. A setting the allocator refuses is left at
// its default. Does nothing in sanitizer builds, whose allocator is their own.
void tune_allocator();

}  // namespace roomvale::app
