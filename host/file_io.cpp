#include "host/file_io.hpp"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "host/utf8_text.hpp"

namespace roomvale::host {
namespace {

std::error_code last_error() { return {errno, std::system_category()}; }

std::error_code invalid_path() { return std::make_error_code(std::errc::invalid_argument); }

// A large file (a whole document's text) is read into memory the process has
// not touched yet, whose first touch is slow on the machines we run on: with
// huge pages it takes one fault per 2 MB instead of one per 4 kB (48 MB read
// in about 50 ms instead of 250-500). Only whole 2 MB pages inside the block
// can be huge.
void advise_huge_pages(char* data, std::size_t n) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (n < 4 * kHugePage) return;
  const auto at = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (at + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (at + n) & ~(kHugePage - 1);
  // Only a hint: without it the pages are ordinary ones.
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)n;
#endif
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

std::error_code FileHandle::open_for_write(const std::filesystem::path& path, int extra_flags) {
  if (contains_nul(path.native())) return invalid_path();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | extra_flags, 0666);
  return fd_ < 0 ? last_error() : std::error_code{};
}

std::error_code FileHandle::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

void FileHandle::start_writeback(std::size_t offset, std::size_t n) {
#ifdef __linux__
  // Only a hint: a failure here shows again in the sync that follows.
  ::sync_file_range(fd_, static_cast<off_t>(offset), static_cast<off_t>(n), SYNC_FILE_RANGE_WRITE);
#else
  (void)offset;
  (void)n;
#endif
}

std::error_code FileHandle::sync() { return ::fsync(fd_) != 0 ? last_error() : std::error_code{}; }

std::error_code FileHandle::close() {
  const int fd = fd_;
  fd_ = -1;
  // POSIX leaves the descriptor closed even when close reports EINTR, so it is
  // never retried.
  return ::close(fd) != 0 ? last_error() : std::error_code{};
}

std::error_code write_whole_file(const std::filesystem::path& path, std::string_view bytes,
                                 int extra_flags) {
  FileHandle file;
  if (auto ec = file.open_for_write(path, extra_flags)) return ec;
  if (auto ec = file.write_all(bytes)) return ec;
  return file.close();
}

std::error_code read_whole_file(const std::filesystem::path& path, std::string& out) {
  if (contains_nul(path.native())) return invalid_path();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return last_error();
  out.clear();
  // Sized once from the file's length and read straight into place; a file
  // that grows meanwhile is read on in blocks.
  std::size_t filled = 0;
  if (struct stat info; ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    out.reserve(static_cast<std::size_t>(info.st_size));
    advise_huge_pages(out.data(), out.capacity());
    out.resize(static_cast<std::size_t>(info.st_size));
  }
  std::error_code result;
  char spill[65536];
  for (;;) {
    // Past the expected end, bytes go through a small block first, so that
    // the usual final read of nothing does not grow the text.
    const bool room = filled < out.size();
    char* const into = room ? out.data() + filled : spill;
    const ssize_t n = ::read(fd, into, room ? out.size() - filled : sizeof spill);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result = last_error();
      break;
    }
    if (!room) out.append(spill, static_cast<std::size_t>(n));
    filled += static_cast<std::size_t>(n);
  }
  out.resize(filled);
  ::close(fd);
  return result;
}

std::error_code read_text_file(const std::filesystem::path& path, std::string& out) {
  if (auto ec = read_whole_file(path, out)) return ec;
  if (!is_valid_utf8(out)) return std::make_error_code(std::errc::illegal_byte_sequence);
  return {};
}

bool contains_nul(std::string_view text) noexcept {
  return text.find('\0') != std::string_view::npos;
}

bool path_exists(const std::filesystem::path& path) noexcept {
  struct stat info;
  return !contains_nul(path.native()) && ::stat(path.c_str(), &info) == 0;
}

}  // namespace roomvale::host
