#include "host/file_release.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <system_error>
#include <thread>

namespace roomvale::host {
namespace {

// A save replaces db.json and may prune one backup: two releases.
constexpr int kMaxInFlight = 2;

void close_in_background(int fd) {
  // The threads are detached and touch nothing but this counter, so neither
  // the program's exit nor a forked child (which has none of the parent's
  // threads) waits on one. Should the program stop first, the system frees
  // the file as it does any unlinked file still open.
  static std::atomic<int> in_flight{0};
  if (in_flight.fetch_add(1) < kMaxInFlight) {
    try {
      std::thread([fd] {
        ::close(fd);
        in_flight.fetch_sub(1);
      }).detach();
      return;
    } catch (const std::system_error&) {
    }
  }
  in_flight.fetch_sub(1);
  ::close(fd);
}

}  // namespace

int hold_for_release(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

void release_held(int held, bool name_gone) {
  if (held < 0) return;
  if (name_gone) {
    close_in_background(held);
  } else {
    ::close(held);
  }
}

bool remove_freed_in_background(const std::filesystem::path& path) {
  const int held = hold_for_release(path);
  const bool removed = ::unlink(path.c_str()) == 0;
  release_held(held, removed);
  return removed;
}

}  // namespace roomvale::host
