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

}  // namespace roomvale::host
