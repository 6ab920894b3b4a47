// The include order of core/, as docs/architecture.md writes it: an include
// may only point to a lower layer or stay inside its own folder, and no two
// files include each other, directly or round a longer loop.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tests/structure/structure_support.hpp"

namespace roomvale::structure {
namespace {

namespace fs = std::filesystem;

// Layer of each top-level folder of core/, 0 at the bottom; folders on one
// line share a layer.
std::map<std::string, int> layers_of(const std::string& architecture) {
  const std::string open = "```layers\n";
  const auto begin = architecture.find(open);
  // If the opening fence is missing, begin is npos and the sum wraps to a small offset. That is
  // harmless, because the next line discards the result.
  const auto end = architecture.find("```", begin + open.size());
  if (begin == std::string::npos || end == std::string::npos) return {};
  std::istringstream lines(architecture.substr(begin + open.size(), end - begin - open.size()));
  std::map<std::string, int> layers;
  std::string line;
  // The layer is the line's position in the block, so an empty line would also use up a number.
  for (int layer = 0; std::getline(lines, line); ++layer) {
    // Anything but lowercase letters and underscores separates names, so "common, json" gives two
    // folders on one layer.
    static const std::regex name("[a-z_]+");
    for (std::sregex_iterator it(line.begin(), line.end(), name), last; it != last; ++it) {
      layers[it->str()] = layer;
    }
  }
  return layers;
}

// File without extension, relative to the root: "core/store/data_store".
std::string unit_of(const fs::path& file) {
  // Dropping the extension makes a header and its source file one unit, so a loop that runs
  // through either of them is seen.
  return fs::relative(file, source_root()).replace_extension().generic_string();
}

// Takes the second part of the path: "core/store/records/default_records" gives "store". With no
// second slash the rest of the string is taken.
std::string area_of(const std::string& unit) {
  const auto from = unit.find('/') + 1;
  return unit.substr(from, unit.find('/', from) - from);
}

// A unit has an entry only if it includes another core unit; others may appear just as targets.
struct IncludeGraph {
  std::map<std::string, std::set<std::string>> edges;  // unit → included units
};

IncludeGraph core_includes() {
  IncludeGraph graph;
  static const std::regex include(R"re(#include "(core/[^"]+)\.[ch]pp")re");
  for (const auto* suffix : {".hpp", ".cpp"}) {
    for (const auto& file : files_ending_with(source_root() / "core", suffix)) {
      const std::string unit = unit_of(file);
      const std::string text = read_text(file);
      for (std::sregex_iterator it(text.begin(), text.end(), include), last; it != last; ++it) {
        // A source file including its own header would otherwise be an edge from the unit to
        // itself.
        if ((*it)[1].str() != unit) graph.edges[unit].insert((*it)[1].str());
      }
    }
  }
  return graph;
}

// Units that sit on a loop of includes, each loop once.
std::vector<std::vector<std::string>> include_loops(const IncludeGraph& graph) {
  // Tarjan's algorithm for strongly connected components: index is the order of first visit, low
  // the smallest index found reachable through units still on the stack.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> on_stack;
  std::vector<std::vector<std::string>> loops;
  int next = 0;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const std::string&)> visit = [&](const std::string& unit) {
    index[unit] = low[unit] = next++;
    stack.push_back(unit);
    on_stack.insert(unit);
    if (const auto it = graph.edges.find(unit); it != graph.edges.end()) {
      for (const auto& to : it->second) {
        if (!index.count(to)) {
          visit(to);
          low[unit] = std::min(low[unit], low[to]);
        } else if (on_stack.count(to)) {
          // Only units still on the stack count. A visited unit that has left it belongs to a
          // finished group and cannot lead back here.
          low[unit] = std::min(low[unit], index[to]);
        }
      }
    }
    // A lower index was reached, so this unit belongs to a group begun earlier and stays on the
    // stack for that group's first unit to collect.
    if (low[unit] != index[unit]) return;
    std::vector<std::string> loop;
    std::string member;
    // For a → b → a, b gets low 0 and returns early; a then has low 0 equal to its index and pops
    // b and a as one loop.
    do {
      member = stack.back();
      stack.pop_back();
      on_stack.erase(member);
      loop.push_back(member);
    } while (member != unit);
    // A group of one is a unit on no loop, since core_includes keeps no edges from a unit to
    // itself.
    if (loop.size() > 1) loops.push_back(loop);
  };
  // Starting from units with edges is enough, because a unit that includes nothing cannot be on a
  // loop.
  for (const auto& [unit, _] : graph.edges) {
    if (!index.count(unit)) visit(unit);
  }
  return loops;
}

TEST(IncludeLayersTest, EveryCoreFolderHasALayerAndIncludesOnlyPointDown) {
  const auto layers = layers_of(read_text(source_root() / "docs" / "architecture.md"));
  ASSERT_FALSE(layers.empty()) << "docs/architecture.md has no ```layers block";
  for (const auto& entry : fs::directory_iterator(source_root() / "core")) {
    if (entry.is_directory()) {
      EXPECT_TRUE(layers.count(entry.path().filename().string()))
          << "core/" << entry.path().filename().string()
          << " has no place in the include order of docs/architecture.md";
    }
  }
  std::vector<std::string> against;
  // The loop reads the data member of a temporary directly, which keeps the whole graph alive
  // until the loop ends.
  for (const auto& [unit, included] : core_includes().edges) {
    const std::string from = area_of(unit);
    for (const auto& to_unit : included) {
      const std::string to = area_of(to_unit);
      // Includes within one folder are free. Folders without a layer are skipped, as at() below
      // would throw for them.
      if (to == from || !layers.count(from) || !layers.count(to)) continue;
      // Equal layers are refused too: with "common, json" on one line, neither may include the
      // other.
      if (layers.at(to) >= layers.at(from)) {
        against.push_back(unit + " → " + to_unit +
                          (layers.at(to) == layers.at(from) ? " (sideways)" : " (up)"));
      }
    }
  }
  std::string list;
  // Collects every offending include, so one run shows the full list and not just the first.
  for (const auto& line : against) list += "\n  " + line;
  EXPECT_TRUE(against.empty()) << "includes against the layer order:" << list;
}

TEST(IncludeLayersTest, NoFilesIncludeEachOther) {
  std::string list;
  for (const auto& loop : include_loops(core_includes())) {
    list += "\n ";
    for (const auto& unit : loop) list += " " + unit;
  }
  EXPECT_TRUE(list.empty()) << "files that include each other:" << list;
}

TEST(IncludeLayersTest, ReadsTheLayerBlockBottomFirst) {
  // The first line of the block is the bottom layer, so common and json share 0 and app ends up at
  // 2.
  const auto layers = layers_of("text\n```layers\ncommon, json\nbridge\napp\n```\n");
  EXPECT_EQ(layers,
            (std::map<std::string, int>{{"common", 0}, {"json", 0}, {"bridge", 1}, {"app", 2}}));
}

}  // namespace
}  // namespace roomvale::structure
