#pragma once
#include <stdexcept>
#include <string>

namespace roomvale::host {

// Every failure of a storage command: one line of text naming what failed and
// the path concerned, in the system's own words. The bridge hands it back
// unchanged (kind "failed").
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& text) : std::runtime_error(text) {}
};

// db.json exists but its bytes are not UTF-8 text: damaged like a file that
// fails to parse, so the loader recovers it from backups the same way.
class DbFileNotText : public HostError {
 public:
  using HostError::HostError;
};

}  // namespace roomvale::host
