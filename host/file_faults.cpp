#include "host/file_faults.hpp"

#include <atomic>
#include <cerrno>
#include <mutex>

namespace roomvale::host {
namespace {

std::mutex fault_mutex;
FileFault fault_function;
// Checked without the lock on every step, so an absent hook costs nothing.
std::atomic<bool> fault_set{false};

}  // namespace

void set_file_fault(FileFault fault) {
  std::lock_guard lock(fault_mutex);
  fault_function = std::move(fault);
  fault_set = static_cast<bool>(fault_function);
}

int injected_fault(FileStep step) {
  if (!fault_set.load(std::memory_order_relaxed)) return 0;
  std::lock_guard lock(fault_mutex);
  const int code = fault_function ? fault_function(step) : 0;
  if (code != 0) errno = code;
  return code;
}

}  // namespace roomvale::host
