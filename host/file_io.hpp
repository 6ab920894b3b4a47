#pragma once
#include <fcntl.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace roomvale::host {

// An open POSIX file descriptor, closed on destruction. Each step reports its
// own error so that callers can name the step that failed.
class FileHandle {
 public:
  FileHandle() = default;
  ~FileHandle();
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens for writing, creating the file with rw for everyone as narrowed by
  // the umask. `extra_flags` adds O_TRUNC or O_EXCL.
  std::error_code open_for_write(const std::filesystem::path& path, int extra_flags);
  std::error_code write_all(std::string_view bytes);
  // Starts writing `n` bytes from `offset` back to the disk without waiting,
  // so that a later sync finds most of the file already written.
  void start_writeback(std::size_t offset, std::size_t n);
  // Forces the data to stable storage.
  std::error_code sync();
  std::error_code close();

 private:
  int fd_ = -1;
};

// Plain (non-atomic) write of the whole text: create or truncate, write, close.
std::error_code write_whole_file(const std::filesystem::path& path, std::string_view bytes,
                                 int extra_flags = O_TRUNC);

// Reads into `out`, sized once from the file's length.
std::error_code read_whole_file(const std::filesystem::path& path, std::string& out);
// Like read_whole_file, but refuses bytes that are not UTF-8 (EILSEQ), since
// the text goes back inside a JSON answer.
std::error_code read_text_file(const std::filesystem::path& path, std::string& out);

// System calls stop at an embedded NUL and would act on another path, so such
// paths are refused (EINVAL) before they reach one.
bool contains_nul(std::string_view text) noexcept;

// Whether something exists at `path` (following links); any failure to look
// counts as absent.
bool path_exists(const std::filesystem::path& path) noexcept;

}  // namespace roomvale::host
