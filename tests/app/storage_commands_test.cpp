/*
 * Checks the storage commands in two steps: what they declare to the registry, and what their
 * handlers answer. A registry holding only these commands is built once and shared. The run()
 * helper looks a command up there and calls its handler directly with parsed JSON, so the handlers
 * meet their arguments without Registry::call in between. The tests that touch the disk work below
 * the fixture's root folder, and backups take their time from a clock that the test moves by hand.
 */
#include "core/app/storage_commands.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "host/backup_store.hpp"
#include "tests/host/host_test_env.hpp"

namespace roomvale::app {
namespace {

namespace json = boost::json;

using bridge::ArgSpec;
using bridge::ArgType;
using host::set_backup_clock;
using host::testing::error_of;
using host::testing::HostTest;
using host::testing::read_file;

// Built on the first call and constant from then on, so the tests can share it in any order.
const bridge::Registry& storage_registry() {
  static const bridge::Registry registry = [] {
    bridge::Registry r;
    add_storage_commands(r);
    return r;
  }();
  return registry;
}

// The reference points into the shared registry and stays valid for the whole run. An unknown name
// throws with that name in the text, so a misspelt command fails its test instead of following a
// null pointer.
const bridge::CommandSpec& command(const std::string& name) {
  if (const auto* found = storage_registry().find(name)) return *found;
  throw std::out_of_range("no command " + name);
}

// Errors leave the handler as exceptions here, not as an answer with a text, which is why a
// refusal is read through error_of. Arguments that are not a JSON object throw before the handler
// is reached.
json::value run(const std::string& name, const std::string& args = "{}") {
  return command(name).run(json::parse(args).as_object());
}

class StorageCommandsTest : public HostTest {
 protected:
  // The clock reads now_ each time it is asked, so a test moves time by assigning to it. It refers
  // to the fixture of the running test, and the next SetUp replaces it with its own.
  void SetUp() override {
    HostTest::SetUp();
    set_backup_clock([this] { return now_; });
  }
  // Nanoseconds, as the 59'000'000'000 for 59 seconds below shows. The names of the backups carry
  // this number.
  std::uint64_t now_ = 1'700'000'000'000'000'000u;
};

// Pins down the names, keys, types and optional arguments that callers depend on. A command that
// is added, renamed or given another argument must be changed here too.
TEST(StorageCommandsSpecTest, DeclaresEveryCommandWithItsArgumentKeys) {
  using T = ArgType;
  // A trailing false marks an argument the caller may leave out; only force and throttleSeconds
  // have it.
  struct Expected {
    std::string name;
    std::vector<ArgSpec> args;
  };
  const std::vector<Expected> expected = {
      {"get_config", {}},
      {"set_config", {{"dataPath", T::Text}, {"backupPath", T::Text}}},
      {"suggest_default_paths", {}},
      {"get_db_location", {}},
      {"read_db_file", {}},
      {"write_db_file", {{"data", T::Text}}},
      {"stat_db_file", {}},
      {"startup_cleanup", {}},
      {"write_text_file", {{"path", T::Text}, {"content", T::Text}}},
      {"write_binary_file", {{"path", T::Text}, {"base64Content", T::Text}}},
      {"create_backup",
       {{"data", T::Text}, {"force", T::Bool, false}, {"throttleSeconds", T::WholeNumber, false}}},
      {"list_backups", {}},
      {"restore_backup", {{"filename", T::Text}}},
  };
  // With equal counts and every expected name found in the loop, no undeclared extra can hide in
  // the registry.
  ASSERT_EQ(storage_registry().names(bridge::kCli).size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const auto& actual = command(expected[i].name);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same k.
    ASSERT_EQ(actual.args.size(), expected[i].args.size());
    for (std::size_t k = 0; k < expected[i].args.size(); ++k) {
      EXPECT_EQ(actual.args[k].key, expected[i].args[k].key);
      EXPECT_EQ(actual.args[k].type, expected[i].args[k].type);
      EXPECT_EQ(actual.args[k].required, expected[i].args[k].required);
    }
    EXPECT_TRUE(actual.run);
  }
  // The storage-paths screen's five; the rest stay with the core and the CLI.
  EXPECT_EQ(storage_registry().names(bridge::kWebView),
            (std::vector<std::string>{"get_config", "get_db_location", "set_config", "stat_db_file",
                                      "suggest_default_paths"}));
}

// The steps depend on each other: the paths are set first, then the missing document is read, and
// only then is it written.
TEST_F(StorageCommandsTest, StorageCommandsAnswerJson) {
  const std::string data = (root() / "data").string();
  const std::string backups = (root() / "backups").string();
  EXPECT_TRUE(
      run("set_config", json::serialize(json::object{{"dataPath", data}, {"backupPath", backups}}))
          .is_null());
  EXPECT_EQ(run("get_config").at("effective_backup_path"), json::value(backups));
  EXPECT_EQ(run("get_db_location"), json::value(data));
  EXPECT_EQ(run("suggest_default_paths").as_array().size(), 2u);

  EXPECT_EQ(error_of([] { run("read_db_file"); }), "not_found");
  EXPECT_TRUE(run("write_db_file", R"({"data": "[1]"})").is_null());
  EXPECT_EQ(run("read_db_file"), "[1]");
  // The file is asked directly, so the command's answer is checked against the disk. The time is
  // in whole seconds, and the size is 3 for the text [1]. Comparing serialized text makes the
  // order of the keys count as well.
  struct stat info;
  ASSERT_EQ(::stat((data + "/db.json").c_str(), &info), 0);
  EXPECT_EQ(json::serialize(run("stat_db_file")),
            json::serialize(json::object{{"exists", true},
                                         {"mtime", info.st_mtim.tv_sec},
                                         {"path", data + "/db.json"},
                                         {"size", 3}}));
  EXPECT_EQ(run("startup_cleanup").at("ok"), true);

  const std::string text_path = (root() / "out" / "a.csv").string();
  const std::string pdf_path = (root() / "out" / "a.pdf").string();
  EXPECT_TRUE(
      run("write_text_file", json::serialize(json::object{{"path", text_path}, {"content", "a,b"}}))
          .is_null());
  EXPECT_TRUE(run("write_binary_file",
                  json::serialize(json::object{{"path", pdf_path}, {"base64Content", "JVBERg=="}}))
                  .is_null());
  EXPECT_EQ(read_file(text_path), "a,b");
  EXPECT_EQ(read_file(pdf_path), "%PDF");
}

// With the first backup at 0 s, the calls at 59 s fall within the default 60 seconds and answer
// null, whether force is left out or false. With force set to true the backup is made at that same
// moment.
TEST_F(StorageCommandsTest, BackupCommandsUseDefaultsForOmittedArguments) {
  const auto name_at = [](std::uint64_t ns) { return "db_backup_" + std::to_string(ns) + ".json"; };
  const std::uint64_t start = now_;
  EXPECT_EQ(run("create_backup", R"({"data": "ENC:a"})"), json::value(name_at(start)));
  now_ = start + 59'000'000'000u;  // inside the default 60-second window
  EXPECT_TRUE(run("create_backup", R"({"data": "ENC:b"})").is_null());
  EXPECT_TRUE(run("create_backup", R"({"data": "ENC:b", "force": false})").is_null());
  EXPECT_EQ(run("create_backup", R"({"data": "ENC:c", "force": true})"),
            json::value(name_at(now_)));
  // One nanosecond gives the next backup a name of its own. It must be made although the forced
  // one is only that old; the first is more than 59 seconds back, beyond the 30 asked for.
  ++now_;
  EXPECT_EQ(run("create_backup", R"({"data": "ENC:d", "throttleSeconds": 30})"),
            json::value(name_at(now_)));

  // Newest first, and only the three that were made: the throttled calls left no file.
  EXPECT_EQ(
      json::serialize(run("list_backups")),
      json::serialize(json::array{json::string(name_at(now_)), json::string(name_at(now_ - 1)),
                                  json::string(name_at(start))}));
  EXPECT_EQ(run("restore_backup", json::serialize(json::object{{"filename", name_at(start)}})),
            "ENC:a");
}

}  // namespace
}  // namespace roomvale::app
