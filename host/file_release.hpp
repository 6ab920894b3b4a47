#pragma once
#include <filesystem>

namespace roomvale::host {

// Freeing a large file (its blocks and its cached pages) takes about 0.4 ms
// per MB on these disks, a good part of a save. While a descriptor of the
// file is open, renaming over it or removing its name only drops the name;
// the freeing happens when the last descriptor closes. These close that
// descriptor on a detached helper thread, after the caller has gone on.

// The open descriptor of the file a caller is about to rename over or
// remove (-1 when there is none), for release_held afterwards.
int hold_for_release(const std::filesystem::path& path);

// Lets go of a descriptor from hold_for_release: when its name is gone the
// file is freed on a helper thread (at most a few run at once; beyond that,
// or when no thread can be started, here), else it is simply closed.
void release_held(int held, bool name_gone);

// Removes the name `path`, the file's space freed on a helper thread.
// Answers whether the name is gone.
bool remove_freed_in_background(const std::filesystem::path& path);

}  // namespace roomvale::host
