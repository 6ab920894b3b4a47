#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Reading the source tree itself, for the checks that keep its habits.
namespace roomvale::structure {

// The repository's root folder, as the build names it.
std::filesystem::path source_root();

std::string read_text(const std::filesystem::path& path);

// Files under `folder` (recursively) whose names end with `suffix`, sorted.
std::vector<std::filesystem::path> files_ending_with(const std::filesystem::path& folder,
                                                     const std::string& suffix);

}  // namespace roomvale::structure
