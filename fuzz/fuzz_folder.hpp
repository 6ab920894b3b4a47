#pragma once
// A private data folder for a fuzz target: config.json under a fresh
// XDG_CONFIG_HOME names <root>/data and <root>/backups.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace roomvale::fuzz {

inline std::filesystem::path make_fuzz_folder(const char* name) {
  namespace fs = std::filesystem;
  const fs::path root =
      fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "cfg" / "Roomvale");
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::setenv("HOME", root.c_str(), 1);
  return root;
}

}  // namespace roomvale::fuzz
