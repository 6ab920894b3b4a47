/*
 * Implements the shared fixture and file helpers of the host tests. SetUp enters a fresh temporary
 * tree and environment, the tests work below it, and TearDown undoes the process-wide overrides
 * before deleting the tree.
 */
#include "tests/host/host_test_env.hpp"

#include <algorithm>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/backup_store.hpp"
#include "host/storage_paths.hpp"
#include "tests/support/isolated_profile.hpp"

namespace roomvale::host::testing {

void HostTest::SetUp() {
  root_ = ::roomvale::testing::enter_isolated_profile(env_, "roomvale_host");
}

// The program folder, backup clock, throttle and environment outlive a single test, so they are
// reset here whether or not the test changed them. The error code keeps a failed removal from
// throwing.
void HostTest::TearDown() {
  set_program_dir_for_tests({});
  set_backup_clock({});
  reset_backup_throttle();
  env_.restore();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// The blocking file is made on first use and shared by later calls, so different names in one test
// all lie under it.
fs::path HostTest::uncreatable(const std::string& name) const {
  const fs::path file = root_ / "afile";
  if (!fs::exists(file)) write_file(file, "not a folder");
  return file / name;
}

void HostTest::set_env(const std::string& name, const std::optional<std::string>& value) {
  env_.set(name, value);
}

// Writes the JSON directly, without checking or creating the folders, so tests can configure
// unusable ones. Serializing the strings escapes quotes and backslashes.
void HostTest::configure(const std::string& data_path, const std::string& backup_path) {
  fs::create_directories(config_file().parent_path());
  write_file(config_file(),
             "{\"data_path\": " + boost::json::serialize(boost::json::string_view(data_path)) +
                 ", \"backup_path\": " +
                 boost::json::serialize(boost::json::string_view(backup_path)) + "}");
}

// A file that cannot be opened reads as empty text, the same as an empty file.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::vector<std::string> folder_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no defined order, so sorting makes the results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

int descriptors_left_under(const fs::path& folder) {
  // The closing slash keeps a sibling such as "data2" from matching "data".
  const std::string prefix = folder.string() + "/";
  const auto count = [&prefix] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
      std::error_code ec;
      const auto target = fs::read_symlink(entry.path(), ec);
      // A descriptor may be gone between listing and reading, so errors are skipped. Linux appends
      // " (deleted)" to the target of a removed file, which leaves the prefix intact.
      if (!ec && target.string().starts_with(prefix)) ++n;
    }
    return n;
  };
  int left = count();
  // 200 waits of 10 ms give the two seconds.
  for (int wait = 0; left > 0 && wait < 200; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    left = count();
  }
  return left;
}

}  // namespace roomvale::host::testing
