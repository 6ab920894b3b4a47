/*
 * Exercises reading and writing of the small JSON file that stores the data and backup folders.
 * Reading does not throw for a missing, malformed or incomplete file but answers with two empty
 * paths, while writing reports its failures as HostError with the path and the system's reason.
 * The tests put raw text or a folder at the place the fixture's environment points to, then
 * compare the parsed paths or the exact bytes on disk.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/host_error.hpp"
#include "host/storage_paths.hpp"
#include "tests/host/host_test_env.hpp"

namespace roomvale::host::testing {
namespace {

class BootstrapConfigTest : public HostTest {
 protected:
  // Bypasses write_bootstrap_config so that text it would not produce can be put in place. The
  // folder has to be made first, because write_file opens a stream and a stream creates no
  // folders.
  void write_config_text(const std::string& text) {
    fs::create_directories(config_file().parent_path());
    write_file(config_file(), text);
  }
};

TEST_F(BootstrapConfigTest, ReadsOnlyObjectsWithBothStringKeysOnce) {
  struct Case {
    std::string text;
    std::string data, backup;  // both empty: counted as absent
  };
  const Case cases[] = {
      {R"({"data_path": "/d", "backup_path": "/b"})", "/d", "/b"},
      {R"({"backup_path": "", "other": [1, {"x": null}], "data_path": "/d"})", "/d", ""},
      {R"({"data_path": "/d \"q\" \\ \u00e9", "backup_path": "/b"})", "/d \"q\" \\ \xC3\xA9", "/b"},
      {R"({"data_path": "/d"})", "", ""},
      {R"({"backup_path": "/b"})", "", ""},
      {R"({"data_path": 1, "backup_path": "/b"})", "", ""},
      {R"({"data_path": null, "backup_path": "/b"})", "", ""},
      {R"({"data_path": "/a", "data_path": "/d", "backup_path": "/b"})", "", ""},
      {R"({"data_path": "/a", "data\u005fpath": "/d", "backup_path": "/b"})", "", ""},
      {R"({"data_path": "/d", "backup_path": "/b"} x)", "", ""},
      {R"(// note
{"data_path": "/d", "backup_path": "/b"})",
       "", ""},
      {R"([{"data_path": "/d", "backup_path": "/b"}])", "", ""},
      {"{\"data_path\": \"/d\xFF\", \"backup_path\": \"/b\"}", "", ""},
      {"{", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    write_config_text(c.text);
    const BootstrapConfig config = read_bootstrap_config();
    EXPECT_EQ(config.data_path, c.data) << c.text;
    EXPECT_EQ(config.backup_path, c.backup) << c.text;
  }
}

TEST_F(BootstrapConfigTest, MissingFileOrFolderReadsAsEmpty) {
  // First the folder is known but holds no file; then, with both variables gone, not even the
  // folder can be named, and reading still must not throw.
  EXPECT_EQ(read_bootstrap_config().data_path, "");
  set_env("XDG_CONFIG_HOME", std::nullopt);
  set_env("HOME", std::nullopt);
  EXPECT_EQ(read_bootstrap_config().data_path, "");
}

TEST_F(BootstrapConfigTest, WritesTwoSpaceIndentedKeysInOrderAndReadsBack) {
  // The quote, newline and backslash have to be escaped in the file, while the two UTF-8 bytes of
  // the accented letter are written as they are.
  const BootstrapConfig config{"/d \"q\"\n\xC3\xA9", "C:\\b"};
  write_bootstrap_config(config);
  EXPECT_EQ(read_file(config_file()),
            "{\n  \"data_path\": \"/d \\\"q\\\"\\n\xC3\xA9\",\n  \"backup_path\": \"C:\\\\b\"\n}");
  const BootstrapConfig back = read_bootstrap_config();
  EXPECT_EQ(back.data_path, config.data_path);
  EXPECT_EQ(back.backup_path, config.backup_path);
}

TEST_F(BootstrapConfigTest, WriteReplacesEarlierFile) {
  // The first text is longer than the second, so a write that did not shorten the file would leave
  // a tail that the comparison shows.
  write_bootstrap_config({"/first/data/folder/with/a/long/name", "/first/backups"});
  write_bootstrap_config({"/d", "/b"});
  EXPECT_EQ(read_file(config_file()), "{\n  \"data_path\": \"/d\",\n  \"backup_path\": \"/b\"\n}");
}

TEST_F(BootstrapConfigTest, WriteReportsUncreatableFolder) {
  // The folder would lie under a regular file, so creating it fails with ENOTDIR.
  set_env("XDG_CONFIG_HOME", uncreatable().string());
  const std::string error = error_of([] { write_bootstrap_config({"/d", "/b"}); });
  EXPECT_EQ(error, "Failed to create config dir " + uncreatable().string() +
                       "/Roomvale: " + std::strerror(ENOTDIR));
  EXPECT_FALSE(fs::exists(config_file()));
}

TEST_F(BootstrapConfigTest, WriteReportsUnwritableFile) {
  fs::create_directories(config_file());  // a folder where the file should go
  EXPECT_EQ(error_of([] {
              write_bootstrap_config({"/d", "/b"});
            }),
            "Failed to write config " + config_file().string() + ": " + std::strerror(EISDIR));
}

}  // namespace
}  // namespace roomvale::host::testing
