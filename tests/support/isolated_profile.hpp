#pragma once
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "host/backup_store.hpp"
#include "host/storage_paths.hpp"
#include "tests/support/scoped_env.hpp"

namespace roomvale::testing {

// A fresh temporary folder that stands in for the user's profile: the
// configuration folder under it, no APPDATA, the program's own folder inside
// it, and a backup store with the system clock and no throttle memory.
inline std::filesystem::path enter_isolated_profile(ScopedEnv& env, const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  const std::filesystem::path root = pattern;
  env.set("APPDATA", std::nullopt);
  env.set("LOCALAPPDATA", std::nullopt);
  env.set("XDG_CONFIG_HOME", (root / "xdg").string());
  env.set("HOME", (root / "home").string());
  host::set_program_dir_for_tests(root / "exe");
  host::set_backup_clock({});
  host::reset_backup_throttle();
  return root;
}

}  // namespace roomvale::testing
