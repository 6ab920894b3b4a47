#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/host_error.hpp"
#include "tests/support/scoped_env.hpp"

namespace roomvale::host::testing {

namespace fs = std::filesystem;

// Each test gets its own temporary tree and environment: HOME and
// XDG_CONFIG_HOME point into it, APPDATA and LOCALAPPDATA are unset, and the
// executable's folder (hence the default data folder) is <root>/exe.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const fs::path& root() const { return root_; }
  fs::path config_file() const { return root_ / "xdg" / "Roomvale" / "config.json"; }
  fs::path default_data() const { return root_ / "exe" / "data"; }
  // A folder that can never be created: it lies under a regular file.
  fs::path uncreatable(const std::string& name = "sub") const;

  // Sets (or with nothing, unsets) a variable; the fixture restores it.
  void set_env(const std::string& name, const std::optional<std::string>& value);
  // Points config.json at the given folders.
  void configure(const std::string& data_path, const std::string& backup_path);

 private:
  fs::path root_;
  ::roomvale::testing::ScopedEnv env_;
};

std::string read_file(const fs::path& path);
void write_file(const fs::path& path, const std::string& bytes);
// Names of the entries of a folder, sorted.
std::vector<std::string> folder_names(const fs::path& folder);

// Waits up to two seconds for this process to have no descriptor open on a
// file under `folder` (removed files included); answers how many are left.
int descriptors_left_under(const fs::path& folder);

// The text of the HostError that `action` throws; a test failure when none.
template <typename Action>
std::string error_of(Action&& action) {
  try {
    action();
  } catch (const HostError& e) {
    return e.what();
  }
  ADD_FAILURE() << "expected a HostError";
  return {};
}

}  // namespace roomvale::host::testing
