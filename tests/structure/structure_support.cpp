/*
 * Finds source files by name ending and reads them whole, throwing when a file or the starting
 * folder cannot be opened.
 */
#include "tests/structure/structure_support.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace roomvale::structure {

std::filesystem::path source_root() { return ROOMVALE_SOURCE_DIR; }

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  // An empty file sets failbit on `text` only, so the result is an empty string.
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> files_ending_with(const std::filesystem::path& folder,
                                                     const std::string& suffix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The size test must come first: a shorter name would wrap the subtraction and make compare
    // throw. For "a.cpp" and ".cpp", comparison starts at 1.
    if (entry.is_regular_file() && name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      found.push_back(entry.path());
    }
  }
  // Directory iteration order is unspecified.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace roomvale::structure
