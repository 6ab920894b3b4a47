/*
 * Checks how a registry call turns arguments, audience, permission and exceptions into an Answer,
 * and how that answer becomes an envelope. Most tests call the registry directly with the commands
 * of make_test_registry; one also goes through a Dispatcher and answer_line to check the final
 * text. The crash test redirects the configuration by environment variables, which belong to the
 * whole process, so its fixture puts XDG_CONFIG_HOME back afterwards. The last test fills a
 * registry with the application's own commands and checks their names and audience.
 */
#include "core/bridge/registry.hpp"

#include <gtest/gtest.h>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/app/app_commands.hpp"
#include "core/bridge/json_lines.hpp"
#include "core/json/json_text.hpp"
#include "tests/bridge/test_registry.hpp"

namespace roomvale::bridge {
namespace {

namespace fs = std::filesystem;

TEST(Registry, ChecksArgumentsBeforeRunning) {
  const auto registry = testing::make_test_registry();
  const struct {
    const char* args;
    const char* error;  // empty: accepted
  } cases[] = {
      {R"({"text":"a"})", ""},
      {R"({"text":"a","count":3,"flag":false})", ""},
      {R"({"text":"a","count":3.0})", ""},
      {R"({})", "echo: missing argument 'text'"},
      {R"({"txet":"a"})", "echo: unknown argument 'txet'"},
      {R"({"text":5})", "echo: argument 'text' must be a text"},
      {R"({"text":"a","count":-1})", "echo: argument 'count' must be a whole number of 0 or more"},
      {R"({"text":"a","count":1.5})", "echo: argument 'count' must be a whole number of 0 or more"},
      {R"({"text":"a","flag":"yes"})", "echo: argument 'flag' must be true or false"},
      {R"({"text":"a","count":null})",
       "echo: argument 'count' must be a whole number of 0 or more"},
      {R"(["text"])", "echo: arguments must be a JSON object"},
  };
  // echo returns its arguments, so an accepted case must give back exactly what was sent, with
  // optional arguments left out rather than filled in. 3.0 passes as a whole number, while 1.5, -1
  // and null do not.
  for (const auto& c : cases) {
    const auto answer = registry.call("echo", boost::json::parse(c.args), kCli);
    if (*c.error == '\0') {
      EXPECT_TRUE(answer.ok) << c.args << ": " << answer.error;
      EXPECT_EQ(answer.result, boost::json::parse(c.args));
    } else {
      EXPECT_FALSE(answer.ok) << c.args;
      EXPECT_EQ(answer.error, c.error);
      EXPECT_EQ(answer.kind, ErrorKind::Invalid);
    }
  }
}

TEST(Registry, AnswersEveryOutcomeAsAnEnvelope) {
  auto registry = testing::make_test_registry();
  EXPECT_EQ(
      boost::json::value(registry.call("refuse", boost::json::object(), kCli).envelope()),
      boost::json::parse(R"({"ok":false,"error":"Room number is required","kind":"invalid"})"));
  EXPECT_EQ(boost::json::value(registry.call("nope", boost::json::object(), kCli).envelope()),
            boost::json::parse(R"({"ok":false,"error":"Unknown command: nope","kind":"invalid"})"));
  // Offered to the window only: the CLI does not see it.
  EXPECT_FALSE(registry.call("window_only", boost::json::object(), kCli).ok);
  EXPECT_TRUE(registry.call("window_only", boost::json::object(), kWebView).ok);

  // With no gate set, a command that names a permission is denied, not run. The same call succeeds
  // once a gate grants edit_booking.
  const auto denied = registry.call("guarded", boost::json::object(), kWebView);
  EXPECT_EQ(denied.kind, ErrorKind::Denied);
  registry.set_permission_gate([](const std::string& p) { return p == "edit_booking"; });
  EXPECT_TRUE(registry.call("guarded", boost::json::object(), kWebView).ok);
}

// Long lists are answered from an arena; the envelope must take the result
// over as it is, not copy it (nor change a byte of it).
TEST(Registry, TheEnvelopeTakesOverTheResultWithoutCopyingIt) {
  Registry registry;
  const boost::json::value* built = nullptr;
  registry.add({.name = "rows", .run = [&](const boost::json::object&) {
                  // The storage pointer is reference-counted and shared by the array, so the arena
                  // lives on after the handler returns.
                  const auto arena =
                      boost::json::make_shared_resource<boost::json::monotonic_resource>();
                  boost::json::array rows(arena);
                  rows.emplace_back(boost::json::object{{"name", "Hand Soap"}, {"qty", 2.5}});
                  rows.emplace_back("Towel");
                  // Taken after the last insertion, because growing the array could move its
                  // elements to another address.
                  built = rows.data();
                  return boost::json::value(std::move(rows));
                }});
  const auto envelope = registry.call("rows", boost::json::object(), kCli).envelope();
  // Boost.JSON copies elements when a value moves into a container with a different memory
  // resource. The same address here therefore shows that the arena's storage was handed on.
  EXPECT_EQ(envelope.at("result").as_array().data(), built);
  EXPECT_EQ(json::to_text(envelope),
            R"({"ok":true,"result":[{"name":"Hand Soap","qty":2.5},"Towel"]})");

  Dispatcher dispatcher(registry);
  // This runs the handler a second time and sets built anew, so the text alone is compared.
  EXPECT_EQ(answer_line(R"({"id":7,"cmd":"rows"})", dispatcher),
            R"({"id":7,"ok":true,"result":[{"name":"Hand Soap","qty":2.5},"Towel"]})");
}

// Points the configuration at a private folder under the temp directory, so that the crash file
// lands in its data/crashes and can be counted. The process id in the folder name keeps test
// processes running side by side apart.
class CrashRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("rv_crash_" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run could otherwise add its crash
    // files to the count.
    fs::remove_all(root_);
    fs::create_directories(root_ / "cfg" / "Roomvale");
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a command reads it.
    std::ofstream(root_ / "cfg" / "Roomvale" / "config.json")
        << R"({"data_path": ")" << (root_ / "data").string() << R"(", "backup_path": ""})";
    // Copied into a string because the pointer from getenv may no longer hold once setenv changes
    // the variable. An unset variable is kept as empty text, which TearDown turns back into unset.
    saved_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::unsetenv("APPDATA");
    ::setenv("XDG_CONFIG_HOME", (root_ / "cfg").c_str(), 1);
  }
  void TearDown() override {
    if (saved_.empty())
      ::unsetenv("XDG_CONFIG_HOME");
    else
      ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string saved_;
};

TEST_F(CrashRecord, FaultInsideAHandlerLeavesACrashFileAndTheProcessGoesOn) {
  const auto registry = testing::make_test_registry();
  ::testing::internal::CaptureStderr();
  // explode throws std::out_of_range, not a CommandError. The registry has to catch it, answer
  // Failed with the exception's text and write the report, where refuse gives a plain Invalid.
  const auto answer = registry.call("explode", boost::json::object(), kCli);
  const auto err = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.kind, ErrorKind::Failed);
  EXPECT_NE(answer.error.find("vector index 7"), std::string::npos);
  EXPECT_NE(err.find("] panic: vector index 7\nlocation: command explode\n"), std::string::npos);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(root_ / "data" / "crashes"))
    files.push_back(entry);
  ASSERT_EQ(files.size(), 1u);
  // rfind with position 0 tries the start of the name alone, which makes it a prefix test.
  EXPECT_EQ(files[0].filename().string().rfind("crash_", 0), 0u);
  std::stringstream text;
  text << std::ifstream(files[0]).rdbuf();
  // The crash file and stderr must carry the same report, so the file's text is looked for as one
  // piece in the captured output.
  EXPECT_NE(err.find(text.str()), std::string::npos);
}

TEST(AppCommands, StorageCommandsKeepTheirKeysAndAudience) {
  Registry registry;
  app::add_app_commands(registry);
  const auto cli = registry.names(kCli);
  // Each listed name must be present; further commands do not fail the test.
  for (const char* name :
       {"get_config", "set_config", "suggest_default_paths", "get_db_location", "read_db_file",
        "write_db_file", "stat_db_file", "startup_cleanup", "write_text_file", "write_binary_file",
        "create_backup", "list_backups", "restore_backup"}) {
    EXPECT_NE(std::find(cli.begin(), cli.end(), name), cli.end()) << name;
  }
  // The window never writes the database file or arbitrary files directly.
  for (const char* name : {"write_db_file", "read_db_file", "write_text_file", "write_binary_file",
                           "restore_backup"}) {
    EXPECT_FALSE(registry.call(name, boost::json::object(), kWebView).ok) << name;
  }
  // data_path is the key in config.json but not an argument name of this command. Unknown names
  // must be refused, not ignored, and the message names the first one.
  const auto misspelt = registry.call(
      "set_config", boost::json::parse(R"({"data_path":"/tmp/x","backupPath":"/tmp/y"})"), kCli);
  EXPECT_EQ(misspelt.error, "set_config: unknown argument 'data_path'");
}

}  // namespace
}  // namespace roomvale::bridge
