// One list of commands in four places that must agree: what the registry
// offers (plus the window's own GUI commands), docs/commands.md, and the
// interface's typed wrappers (ui/src/**/*Commands.ts).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/app/app_commands.hpp"
#include "tests/structure/structure_support.hpp"

namespace roomvale::structure {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// The line break at the end makes the search match the full heading, not a longer one that begins
// with the same words.
constexpr const char* kWindowHeading = "# Commands offered to the window\n";
constexpr const char* kCliHeading = "# Commands offered to the CLI only\n";

// The pattern needs a first capture group, which is the name collected. The set drops repeats and
// sorts.
Names matches(const std::string& text, const std::regex& pattern) {
  Names names;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), last; it != last; ++it) {
    names.insert((*it)[1].str());
  }
  return names;
}

// The first column of every row of the command tables (those whose header
// starts "| command |") between `heading` and the next top-level heading.
Names documented(const std::string& doc, const std::string& heading) {
  const auto begin = doc.find(heading);
  // A missing heading gives an empty set, so the comparison then lists every offered command as
  // undocumented.
  if (begin == std::string::npos) return {};
  // The space after # keeps deeper headings such as "## Rooms" inside the section.
  const auto end = doc.find("\n# ", begin + heading.size());
  std::istringstream lines(doc.substr(begin, end == std::string::npos ? end : end - begin));
  static const std::regex row(R"(^\| `([a-z0-9_]+)` \|)");
  Names names;
  bool in_command_table = false;
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests only the start of the line. The header switches collecting on
    // and the first line without a leading bar switches it off, so tables with other headers add
    // nothing.
    if (line.rfind("| command |", 0) == 0) {
      in_command_table = true;
    } else if (line.rfind("|", 0) != 0) {
      in_command_table = false;
    } else if (std::smatch found; in_command_table && std::regex_search(line, found, row)) {
      names.insert(found[1].str());
    }
  }
  return names;
}

// Names the window itself declares (dialogs, print, open-external).
Names shell_commands() {
  // The delimiter re is needed because the pattern itself contains )", which would end a plain raw
  // string. Only names written as a literal .name = "..." are found.
  static const std::regex name(R"re(\.name = "([a-z0-9_]+)")re");
  return matches(read_text(source_root() / "shell" / "web_bridge.cpp"), name);
}

// Each wrapper name with the wrapper files that call it.
std::map<std::string, std::vector<std::string>> wrapped() {
  // Allows type arguments between invoke and the bracket, nested ones included, and either kind of
  // quote. Type arguments may not contain round brackets, which keeps a match from running on into
  // a later call.
  static const std::regex call(R"re(\binvoke\s*(?:<[^()]*?>)?\(\s*['"]([a-z0-9_]+)['"])re");
  std::map<std::string, std::vector<std::string>> files_of;
  for (const auto& file : files_ending_with(source_root() / "ui" / "src", "Commands.ts")) {
    const std::string name = file.filename().string();
    if (name.find(".test.") != std::string::npos) continue;
    // Repeated calls in one file are already merged by the set, so each list counts files and not
    // calls.
    for (const auto& command : matches(read_text(file), call)) {
      files_of[command].push_back(fs::relative(file, source_root()).generic_string());
    }
  }
  return files_of;
}

// Works in one direction only: names in a that b lacks. For {x, y} and {y} it gives " x"; the
// caller swaps the arguments for the other side.
std::string difference(const Names& a, const Names& b) {
  std::string out;
  for (const auto& name : a) {
    if (!b.count(name)) out += " " + name;
  }
  return out.empty() ? " (none)" : out;
}

void expect_same(const Names& left, const char* left_name, const Names& right,
                 const char* right_name) {
  EXPECT_EQ(left, right) << "in " << left_name << " only:" << difference(left, right) << "\nin "
                         << right_name << " only:" << difference(right, left);
}

// The two sets never overlap: a command offered to both sides counts as a window command.
struct Offered {
  Names window;    // the registry's web-view commands and the shell's
  Names cli_only;  // offered to the CLI and not to the window
};

Offered offered() {
  bridge::Registry registry;
  app::add_app_commands(registry);
  Offered offered;
  for (const auto& name : registry.names(bridge::kWebView)) offered.window.insert(name);
  for (const auto& name : shell_commands()) offered.window.insert(name);
  // Must come after both loops above, because a name is CLI-only just when the finished window set
  // lacks it.
  for (const auto& name : registry.names(bridge::kCli)) {
    if (!offered.window.count(name)) offered.cli_only.insert(name);
  }
  return offered;
}

TEST(CommandContractTest, WindowCommandsAgreeInRegistryDocsAndWrappers) {
  const auto doc = read_text(source_root() / "docs" / "commands.md");
  const Offered registry = offered();
  // Guards against a hollow pass, since empty sets on all sides would agree.
  ASSERT_FALSE(registry.window.empty());
  // Docs and wrappers are each compared with the registry, so when both checks pass they also
  // agree with each other.
  expect_same(registry.window, "the registry", documented(doc, kWindowHeading),
              "docs/commands.md (window)");
  Names called;
  for (const auto& [name, files] : wrapped()) called.insert(name);
  expect_same(registry.window, "the registry", called, "ui/src/**/*Commands.ts");
}

TEST(CommandContractTest, CliOnlyCommandsAreDocumentedApart) {
  const auto doc = read_text(source_root() / "docs" / "commands.md");
  const Offered registry = offered();
  // Stops the test before two empty sets could count as agreement.
  ASSERT_FALSE(registry.cli_only.empty());
  expect_same(registry.cli_only, "the registry", documented(doc, kCliHeading),
              "docs/commands.md (CLI only)");
}

TEST(CommandContractTest, EachCommandHasOneWrapper) {
  for (const auto& [name, files] : wrapped()) {
    // Names without any wrapper do not appear in this map; the window test above reports those.
    EXPECT_EQ(files.size(), 1u) << name << " is called from " << files.size() << " wrappers";
  }
}

TEST(CommandContractTest, ReadsWrapperCallsAndTableRows) {
  // Repeats the pattern local to wrapped(). Change both together, or this test goes on checking
  // the old one.
  static const std::regex call(R"re(\binvoke\s*(?:<[^()]*?>)?\(\s*['"]([a-z0-9_]+)['"])re");
  EXPECT_EQ(matches("invoke<Array<Row>>('menu_list', {}); invoke(\n  \"auth_logout\")", call),
            (Names{"auth_logout", "menu_list"}));
  // Only a_b may be found: badge stands in a table with another header, and c comes after the next
  // top-level heading.
  EXPECT_EQ(documented("# Commands offered to the window\n| command |\n|---|\n| `a_b` | x |\n\n"
                       "| field | meaning |\n|---|---|\n| `badge` | y |\n# Other\n| `c` | y |\n",
                       kWindowHeading),
            Names{"a_b"});
}

}  // namespace
}  // namespace roomvale::structure
