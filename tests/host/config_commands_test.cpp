/*
 * Covers the commands behind the setup screen: showing the configured and effective folders,
 * storing new ones and suggesting defaults. The view keeps what is stored apart from what is in
 * use, so a fallback is visible without changing the configuration. set_config checks both texts,
 * then creates both folders, and only then replaces the file, so a refusal at either step leaves
 * the old file byte for byte. Views are compared as serialized text, which also pins the order of
 * the keys.
 */
#include <gtest/gtest.h>

#include <boost/json/serialize.hpp>
#include <cstring>

#include "host/storage_paths.hpp"
#include "tests/host/host_test_env.hpp"

namespace roomvale::host::testing {
namespace {

namespace json = boost::json;

class ConfigCommandsTest : public HostTest {};

// Members are listed in the order the command must produce them, since serializing keeps insertion
// order.
json::object expected_view(const std::string& data, const std::string& backup,
                           const std::string& effective_data, const std::string& effective_backup,
                           bool configured) {
  return {{"data_path", data},
          {"backup_path", backup},
          {"effective_data_path", effective_data},
          {"effective_backup_path", effective_backup},
          {"is_configured", configured}};
}

TEST_F(ConfigCommandsTest, UnconfiguredViewShowsDefaultFolders) {
  const std::string data = default_data().string();
  EXPECT_EQ(json::serialize(get_config()),
            json::serialize(expected_view("", "", data, data + "/backups", false)));
}

TEST_F(ConfigCommandsTest, ConfigWithoutBackupKeyCountsAsUnconfigured) {
  fs::create_directories(config_file().parent_path());
  // Without backup_path the whole file is ignored, so even the data_path given here must not show
  // up in the view.
  write_file(config_file(), R"({"data_path": "/somewhere"})");
  const json::value view = get_config();
  EXPECT_EQ(view.at("data_path"), "");
  EXPECT_EQ(view.at("is_configured"), false);
}

TEST_F(ConfigCommandsTest, ViewShowsFallbackForUnwritableConfiguredFolders) {
  const std::string bad = uncreatable().string();
  configure(bad, bad);
  ::testing::internal::CaptureStderr();
  // Resolving the unwritable folders prints fallback lines to stderr, which are captured to keep
  // the test output quiet. The configured paths stay in the view and is_configured stays true,
  // though the default folders are in effect.
  const json::value view = get_config();
  ::testing::internal::GetCapturedStderr();
  const std::string data = default_data().string();
  EXPECT_EQ(json::serialize(view),
            json::serialize(expected_view(bad, bad, data, data + "/backups", true)));
}

TEST_F(ConfigCommandsTest, ViewHasEmptyEffectivePathsWhenNothingIsWritable) {
  // With APPDATA and LOCALAPPDATA unset by the fixture, the program folder and HOME are the
  // remaining candidates. Blocking both makes resolution fail, which the view must show as empty
  // text instead of throwing.
  set_program_dir_for_tests(uncreatable("exe"));
  set_env("HOME", uncreatable().string());
  const json::value view = get_config();
  EXPECT_EQ(view.at("effective_data_path"), "");
  EXPECT_EQ(view.at("effective_backup_path"), "");
}

TEST_F(ConfigCommandsTest, SetConfigRefusesBadPathsInOrderAndKeepsOldConfig) {
  const std::string good = (root() / "d").string();
  const std::string blocked = uncreatable().string();
  struct Case {
    std::string data, backup, error;
  };
  // The order of the checks shows where both arguments are bad: with "a\0b" and an empty backup,
  // the data path is reported. The lengths given to std::string keep the null bytes, which a plain
  // literal would end at.
  const Case cases[] = {
      {"", "", "data path must not be empty"},
      {"   ", good, "data path must not be empty"},
      {"\t\n\xE3\x80\x80", good, "data path must not be empty"},  // ideographic space
      {std::string("a\0b", 3), "", "data path contains null byte"},
      {good, std::string("\0", 1), "backup path contains null byte"},
      {good, " ", "backup path must not be empty"},
      {blocked, good, "Cannot create data folder " + blocked + ": " + std::strerror(ENOTDIR)},
      {good, blocked, "Cannot create backup folder " + blocked + ": " + std::strerror(ENOTDIR)},
  };
  configure("/old/data", "/old/backups");
  const std::string before = read_file(config_file());
  for (const auto& c : cases) {
    EXPECT_EQ(error_of([&] { set_config(c.data, c.backup); }), c.error) << c.data;
    EXPECT_EQ(read_file(config_file()), before);
  }
}

TEST_F(ConfigCommandsTest, SetConfigCreatesDataFolderBeforeRefusingEmptyBackup) {
  const fs::path data = root() / "new" / "data";
  EXPECT_EQ(error_of([&] { set_config(data.string(), ""); }), "backup path must not be empty");
  EXPECT_FALSE(fs::exists(data));  // validation comes before any folder is made
  // Here both texts pass, so the data folder is made before the backup folder fails, and it is not
  // removed again. The 28 characters compared are the fixed beginning of the message, before the
  // path.
  EXPECT_EQ(error_of([&] { set_config(data.string(), uncreatable().string()); }).substr(0, 28),
            "Cannot create backup folder ");
  EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(ConfigCommandsTest, SetConfigStoresPathsUntrimmedAndTakesEffectAtOnce) {
  // The folder name ends in a space. Blanks are ignored only when deciding whether a path is
  // empty; trimming the stored path would name another folder.
  const std::string data = (root() / "d ").string();
  const std::string backup = (root() / "b" / "nested").string();
  set_config(data, backup);
  EXPECT_TRUE(fs::is_directory(data));
  EXPECT_TRUE(fs::is_directory(backup));
  EXPECT_TRUE(folder_names(data).empty());  // probes leave nothing behind
  const json::value view = get_config();
  EXPECT_EQ(json::serialize(view),
            json::serialize(expected_view(data, backup, data, backup, true)));
  EXPECT_EQ(get_db_location(), data);
}

TEST_F(ConfigCommandsTest, SuggestedPathsAreDefaultFolderAndItsBackupsUntouched) {
  const std::string data = default_data().string();
  EXPECT_EQ(json::serialize(suggest_default_paths()),
            json::serialize(json::array{json::string(data), json::string(data + "/backups")}));
  // Asking for a suggestion must not probe the folder, because a probe would create it.
  EXPECT_FALSE(fs::exists(default_data()));
}

}  // namespace
}  // namespace roomvale::host::testing
