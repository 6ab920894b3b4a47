#pragma once
#include <filesystem>
#include <string>

namespace roomvale {

// The developers' console: lines such as "[db-init] …", "[backup] …" go to
// standard error and, once a file is set, to that file too. Never shown to
// users, never fails the caller.
class Diagnostics {
 public:
  static void write(const std::string& line) noexcept;
  static void set_file(const std::filesystem::path& file) noexcept;
};

}  // namespace roomvale
