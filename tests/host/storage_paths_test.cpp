/*
 * Tests how the configuration, data and backup folders are chosen and probed. A configured data
 * folder is used if it can be written; otherwise the folder beside the executable is tried, then
 * one user folder. Backups go to the configured folder or to "backups" inside the resolved data
 * folder. The fixture's environment, program folder and config file are varied to force each
 * branch, and stderr is captured where a fallback prints its line. Path text for display is tested
 * last.
 */
#include "host/storage_paths.hpp"

#include <gtest/gtest.h>

#include "host/host_error.hpp"
#include "tests/host/host_test_env.hpp"

namespace roomvale::host::testing {
namespace {

class StoragePathsTest : public HostTest {};

TEST_F(StoragePathsTest, ConfigFolderFollowsFirstSetVariable) {
  struct Case {
    std::optional<std::string> appdata, xdg, home;
    std::string expected;
  };
  // Each row drops the variable that won the row before, which shows the order of preference. Only
  // HOME gets ".config" inserted.
  const Case cases[] = {
      {"/a", "/x", "/h", "/a/Roomvale"},
      {std::nullopt, "/x", "/h", "/x/Roomvale"},
      {std::nullopt, std::nullopt, "/h", "/h/.config/Roomvale"},
  };
  for (const auto& c : cases) {
    set_env("APPDATA", c.appdata);
    set_env("XDG_CONFIG_HOME", c.xdg);
    set_env("HOME", c.home);
    EXPECT_EQ(config_dir(), c.expected);
  }
}

TEST_F(StoragePathsTest, ConfigFolderNeedsOneVariable) {
  set_env("XDG_CONFIG_HOME", std::nullopt);
  set_env("HOME", std::nullopt);
  EXPECT_EQ(error_of([] { config_dir(); }),
            "No APPDATA, XDG_CONFIG_HOME, or HOME env var available");
}

TEST_F(StoragePathsTest, ProbeCreatesFolderAndLeavesNothingBehind) {
  const fs::path folder = root() / "a" / "b" / "c";
  // The probe creates missing parents as well, and whatever it writes to test the folder must be
  // gone afterwards.
  EXPECT_TRUE(probe_writable(folder));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(folder_names(folder).empty());
}

TEST_F(StoragePathsTest, ProbeFailsWhereNoFolderCanBeMade) {
  EXPECT_FALSE(probe_writable(uncreatable()));
  // As a C string this path would end at "nul", so the probe has to refuse it instead of creating
  // a folder with the shortened name.
  EXPECT_FALSE(probe_writable(root() / std::string("nul\0byte", 8)));
}

TEST_F(StoragePathsTest, ConfiguredDataFolderIsAnsweredAsStored) {
  const std::string stored = (root() / "mine").string() + "/./";
  configure(stored, "");
  // Comparing native() checks the exact text, while path equality works element by element and
  // would overlook doubled slashes. The odd ending must survive, since the stored path is not
  // normalized.
  EXPECT_EQ(resolve_data_dir().native(), stored);
  EXPECT_TRUE(fs::is_directory(root() / "mine"));
}

TEST_F(StoragePathsTest, UnwritableConfiguredDataFolderFallsBackToDefaultWithOneLine) {
  const std::string bad = uncreatable().string();
  configure(bad, "");
  ::testing::internal::CaptureStderr();
  const fs::path resolved = resolve_data_dir();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(resolved, default_data());
  EXPECT_EQ(err, "[Roomvale] Configured data_path " + bad + " is not writable; falling back.\n");
}

TEST_F(StoragePathsTest, DefaultDataFolderFallsBackToFirstSetUserFolder) {
  // Blocking the program folder makes resolution move on to the user folders.
  set_program_dir_for_tests(uncreatable("exe"));
  const std::string good = (root() / "good").string();
  const std::string bad = uncreatable().string();
  struct Case {
    std::optional<std::string> appdata, localappdata, home;
    std::optional<std::string> expected;  // nothing: resolution fails
  };
  const Case cases[] = {
      {good, bad, bad, good + "/Roomvale/data"},
      {std::nullopt, good, bad, good + "/Roomvale/data"},
      {std::nullopt, std::nullopt, good, good + "/Roomvale/data"},
      // Only the first set variable is tried.
      {bad, good, good, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  // The message names %APPDATA% whichever variable was tried, even when none is set.
  const std::string failure = "Neither " + uncreatable("exe").string() +
                              "/data nor %APPDATA%/Roomvale/data is writable. Pick a writable "
                              "folder via the setup screen.";
  for (const auto& c : cases) {
    // All three are set in every round, and an empty optional unsets its variable, so no value
    // carries over from the row before.
    set_env("APPDATA", c.appdata);
    set_env("LOCALAPPDATA", c.localappdata);
    set_env("HOME", c.home);
    if (c.expected) {
      EXPECT_EQ(resolve_data_dir(), *c.expected);
    } else {
      EXPECT_EQ(error_of([] { resolve_data_dir(); }), failure);
    }
  }
}

TEST_F(StoragePathsTest, BackupFolderDefaultsToBackupsInDataFolderWithoutCreatingIt) {
  const std::string data = (root() / "data").string();
  configure(data, "");
  EXPECT_EQ(resolve_backup_dir(), fs::path(data) / "backups");
  // Resolving the default backup folder only builds its path; a configured one is probed, and a
  // probe creates folders.
  EXPECT_FALSE(fs::exists(fs::path(data) / "backups"));
}

TEST_F(StoragePathsTest, UnwritableConfiguredBackupFolderFallsBackWithOneLine) {
  const std::string data = (root() / "data").string();
  const std::string bad = uncreatable().string();
  configure(data, bad);
  ::testing::internal::CaptureStderr();
  const fs::path resolved = resolve_backup_dir();
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The fallback lies in the configured data folder, which is still writable, not in the default
  // one.
  EXPECT_EQ(resolved, fs::path(data) / "backups");
  EXPECT_EQ(err, "[Roomvale] Configured backup_path " + bad + " is not writable; falling back.\n");
}

TEST_F(StoragePathsTest, ConfiguredBackupFolderIsAnsweredAsStored) {
  const std::string backups = (root() / "elsewhere" / "bk").string();
  configure((root() / "data").string(), backups);
  EXPECT_EQ(resolve_backup_dir().native(), backups);
}

TEST_F(StoragePathsTest, RealDefaultDataFolderSitsBesideTheExecutable) {
  // Clears the folder the fixture has set, so the real location of the test program is used, as
  // given by the link in /proc.
  set_program_dir_for_tests({});
  EXPECT_EQ(default_data_dir(), fs::read_symlink("/proc/self/exe").parent_path() / "data");
}

TEST_F(StoragePathsTest, PathTextReplacesInvalidUtf8) {
  // U+FFFD, the replacement character, in UTF-8.
  const std::string r = "\xEF\xBF\xBD";
  // A sequence that begins correctly but breaks off gets one replacement: E2 82 is a valid start
  // of three bytes. Where the second byte already rules the sequence out, each byte is replaced on
  // its own, so ED A0 80 gives three. The literal "a\xFF" is kept apart from "b" because the hex
  // escape would otherwise take the b as another digit.
  const std::pair<std::string, std::string> cases[] = {
      {"/plain/ascii", "/plain/ascii"},
      {"/caf\xC3\xA9/\xF0\x9F\x98\x80", "/caf\xC3\xA9/\xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xE2\x82", r},  // truncated sequence: one replacement
      {"\xE2\x82x", r + "x"},
      {"\xC0\xAF", r + r},                  // overlong form
      {"\xED\xA0\x80", r + r + r},          // surrogate half
      {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
      {"\x80\x80", r + r},                  // lone continuation bytes
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(path_to_text(fs::path(bytes)), text) << bytes;
}

}  // namespace
}  // namespace roomvale::host::testing
