// Timing of the data store on realistic documents (1, 5 and 10 years of a
// 30-room hotel with a restaurant): load and save against the same steps
// in Node.js, and a save that the throttle spares a backup against a plain
// write + fsync + rename of the same bytes, and start-up from process start
// to the loaded document against Node. Prints figures; not a test.
//   roomvale_store_bench [years]                 1, 5 and 10 years, or one size
//   roomvale_store_bench --write-document years  db.json of the configured
//                                                installation, nothing timed
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/store/document_generator.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/document_text.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/records/document.hpp"
#include "core/store/serialised_document.hpp"
#include "host/backup_store.hpp"
#include "host/db_file.hpp"

#ifndef ROOMVALE_STORE_BENCH_DIR
#define ROOMVALE_STORE_BENCH_DIR "bench/store"
#endif

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;
using Steady = std::chrono::steady_clock;

namespace {

using roomvale::bench::median;
using roomvale::bench::ms_since;
using roomvale::bench::peak_rss_mb;
using roomvale::bench::plain_write_fsync_rename;
using roomvale::bench::timed;

struct NodeFigures {
  double load = 0, save = 0, save_without_backup = 0, kdf = 0, peak_mb = 0;
  std::string error;
};

NodeFigures run_node(const fs::path& db, int runs, const fs::path& scratch) {
  const auto settings = store::default_installation_settings();
  fs::create_directories(scratch);
  const std::string command =
      "node --max-old-space-size=16384 " ROOMVALE_STORE_BENCH_DIR "/envelope_bench.mjs '" +
      db.string() + "' " + std::to_string(runs) + " '" + settings.database_pass_phrase + "' '" +
      settings.database_salt + "' '" + scratch.string() + "' 2>&1";
  NodeFigures figures;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {0, 0, 0, 0, 0, "cannot start node"};
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ::pclose(pipe);
  json::error_code ec;
  const auto parsed = json::parse(output, ec);
  if (ec || !parsed.is_object()) return {0, 0, 0, 0, 0, "node: " + output.substr(0, 300)};
  const auto& o = parsed.get_object();
  const auto med = [&](const char* key) {
    std::vector<double> v;
    for (const auto& x : o.at(key).as_array()) v.push_back(x.to_number<double>());
    return median(v);
  };
  figures.load = med("load");
  figures.save = med("save");
  figures.save_without_backup = med("saveWithoutBackup");
  figures.kdf = o.at("kdfMs").to_number<double>();
  figures.peak_mb = o.at("maxRssKb").to_number<double>() / 1024.0;
  if (const auto* error = o.if_contains("error")) figures.error = json::serialize(*error);
  fs::remove_all(scratch);
  return figures;
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string one, five;
  in >> one >> five;
  return one + " " + five;
}

// Runs a shell command, answering in ms its time from start to exit, or with
// `to_first_line` to the end of the first line it prints (a command-line
// answer); a negative figure when it failed. `output` receives what it printed.
double process_ms(const std::string& command, std::string* output = nullptr,
                  bool to_first_line = false) {
  const auto start = Steady::now();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  double first_line_ms = -1;
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    text += buffer;
    if (first_line_ms < 0 && !text.empty() && text.back() == '\n') first_line_ms = ms_since(start);
  }
  const int status = ::pclose(pipe);
  const double ms = to_first_line ? first_line_ms : ms_since(start);
  if (output) *output = std::move(text);
  return status == 0 ? ms : -1;
}

struct StartFigures {
  double cli = 0, node = 0;
  std::string error;
};

// Start-up as a user meets it: `roomvale-cli` from its start to the answer
// of `store_initialize` (key derivation included; the process's teardown
// after the answer is not), against a Node script that derives the key,
// reads, opens and parses the same file and exits. Interleaved, so that both
// see the same machine.
StartFigures start_and_load(const fs::path& cli, const fs::path& db, int runs) {
  const auto settings = store::default_installation_settings();
  const std::string cli_command =
      "echo '{\"cmd\": \"store_initialize\"}' | '" + cli.string() + "' 2>/dev/null";
  const std::string node_command = "node --max-old-space-size=16384 " ROOMVALE_STORE_BENCH_DIR
                                   "/node_start_load.mjs '" +
                                   db.string() + "' '" + settings.database_pass_phrase + "' '" +
                                   settings.database_salt + "' 2>&1";
  std::vector<double> cli_ms, node_ms;
  for (int i = 0; i < runs; ++i) {
    std::string answer;
    const double c = process_ms(cli_command, &answer, true);
    if (c < 0 || answer.find("\"ok\":true") == std::string::npos) {
      return {0, 0, "roomvale-cli: " + answer.substr(0, 300)};
    }
    cli_ms.push_back(c);
    std::string printed;
    const double n = process_ms(node_command, &printed);
    if (n < 0) return {0, 0, "node: " + printed.substr(0, 300)};
    node_ms.push_back(n);
  }
  return {median(cli_ms), median(node_ms), ""};
}

std::size_t backup_count(const fs::path& dir) {
  std::size_t n = 0;
  if (fs::exists(dir)) {
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  }
  return n;
}

}  // namespace

namespace {

// Runs in its own process (so that its peak memory is the store's alone):
// loads and saves the document in `root`, printing one JSON line.
int measure(const fs::path& root, int runs) {
  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");  // the key, derived once per run, is not timed
  store::DataStore store(envelope, settings.factory_password);

  const auto backups_before_loads = backup_count(root / "backups");
  const auto load = timed(runs, [&](int) { store.reload(); });
  const bool load_wrote = backup_count(root / "backups") != backups_before_loads;

  // Saves, each taking its backup. The first save after a load serialises
  // the whole document; later ones only the keys they change.
  std::vector<double> full, small;
  for (int i = 0; i < runs; ++i) {
    store.reload();
    host::reset_backup_throttle();
    full.push_back(timed(1, [&](int) { store.save("closingStock", i); })[0]);
    host::reset_backup_throttle();
    small.push_back(timed(1, [&](int) { store.save("closingStock", 50 + i); })[0]);
  }
  const double peak = peak_rss_mb();  // what a running program needs

  std::vector<double> big;
  {
    const json::value transactions = store.read("transactions");
    big = timed(runs, [&](int) {
      host::reset_backup_throttle();
      store.save("transactions", transactions);
    });
  }

  // A save the throttle spares a backup against the bare system calls on
  // the same bytes, interleaved so that both see the same machine.
  store.save("closingStock", 99);  // takes the backup that starts the window
  const auto before = backup_count(root / "backups");
  const std::string bytes = host::read_db_file();
  std::vector<double> spared, bare;
  for (int i = 0; i < 9; ++i) {
    spared.push_back(timed(1, [&](int) { store.save("closingStock", 100 + i); })[0]);
    bare.push_back(timed(1, [&](int) { plain_write_fsync_rename(root / "plain", bytes); })[0]);
  }
  const bool spared_backup = backup_count(root / "backups") == before;

  // The same text sealed and written on one thread (each chunk written
  // after it is sealed), interleaved with the store's save, to show what
  // writing on a helper thread while sealing the next chunk gains.
  std::vector<double> one_thread, threaded;
  {
    store::SerialisedDocument text;
    std::string chunk;
    const json::object& document = store.document();
    for (int i = 0; i < 9; ++i) {
      threaded.push_back(timed(1, [&](int) { store.save("closingStock", 200 + i); })[0]);
      one_thread.push_back(timed(1, [&](int) {
        host::DbFileWriter file;
        envelope->seal_stream(text.pieces(document), chunk, std::size_t{2} << 20,
                              [&file](std::string_view c) { file.append(c); });
        file.commit();
      })[0]);
    }
  }

  // One load step by step.
  std::string text, plain;
  json::object parsed;
  const double read_ms = timed(1, [&](int) { text = host::read_db_file(); })[0];
  const double open_ms = timed(1, [&](int) { plain = envelope->open(text); })[0];
  const double parse_ms = timed(1, [&](int) { parsed = store::parse_document(plain); })[0];
  const double normalise_ms = timed(1, [&](int) {
    store::normalise(parsed, {settings.factory_password, false});
  })[0];

  json::object out{{"load", median(load)},
                   {"loadWrote", load_wrote},
                   {"read", read_ms},
                   {"open", open_ms},
                   {"parse", parse_ms},
                   {"normalise", normalise_ms},
                   {"fullSave", median(full)},
                   {"smallSave", median(small)},
                   {"bigSave", median(big)},
                   {"spared", median(spared)},
                   {"sparedBackup", spared_backup},
                   {"bare", median(bare)},
                   {"threaded", median(threaded)},
                   {"oneThread", median(one_thread)},
                   {"peakMb", peak}};
  std::printf("%s\n", json::serialize(out).c_str());
  return 0;
}

json::object run_measure(const char* self, const fs::path& root, int runs) {
  const std::string command = std::string("'") + self + "' --measure '" + root.string() + "' " +
                              std::to_string(runs) + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  if (pipe) ::pclose(pipe);
  json::error_code ec;
  auto parsed = json::parse(output, ec);
  if (ec || !parsed.is_object()) {
    std::fprintf(stderr, "measurement failed: %s\n", output.c_str());
    std::exit(1);
  }
  return std::move(parsed.get_object());
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  const auto root =
      fs::temp_directory_path() / ("roomvale_store_bench_" + std::to_string(::getpid()));
  if (argc == 3 && std::string(argv[1]) == "--write-document") {
    // The generated document as db.json in the configured data folder, for
    // timings outside this program (the window's start-up).
    const auto settings = store::default_installation_settings();
    auto generated = bench::generate_hotel_document(std::atoi(argv[2]));
    const auto normalised = store::normalise(generated, {settings.factory_password, false});
    store::DocumentWriter(
        std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt))
        .save(normalised.document, store::BackupMode::Throttled);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--measure") {
    ::setenv("XDG_CONFIG_HOME", (fs::path(argv[2]) / "cfg").c_str(), 1);
    ::unsetenv("APPDATA");
    return measure(argv[2], std::atoi(argv[3]));
  }
  const fs::path cli = fs::absolute(fs::path(argv[0])).parent_path() / "roomvale-cli";
  std::vector<int> years = {1, 5, 10};
  if (argc > 1) years = {std::atoi(argv[1])};
  fs::create_directories(root / "cfg" / "Roomvale");
  fs::create_directories(root / "plain");
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");

  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  const auto kdf_start = Steady::now();
  envelope->seal("");
  std::printf("key derivation (once per run): %.1f ms; load average at start: %s\n\n",
              ms_since(kdf_start), load_average().c_str());

  for (const int y : years) {
    const int runs = y >= 10 ? 3 : 5;
    {
      auto generated = bench::generate_hotel_document(y);
      const auto normalised = store::normalise(generated, {settings.factory_password, false});
      const json::object& o = normalised.document;
      const std::size_t text_bytes = store::document_text(json::value(o)).size();
      store::DocumentWriter(envelope).save(o, store::BackupMode::Forced);
      std::printf(
          "== %d year(s): %zu bookings, %zu customers, %zu postings, %zu orders, %zu+%zu stock "
          "logs, %zu audit entries\n",
          y, o.at("bookings").as_array().size(), o.at("customers").as_array().size(),
          o.at("transactions").as_array().size(), o.at("restaurantOrders").as_array().size(),
          o.at("inventoryLogs").as_array().size(), o.at("restaurantStockLogs").as_array().size(),
          o.at("auditLogs").as_array().size());
      std::printf("   document text %.1f MB, envelope %.1f MB\n", text_bytes / 1e6,
                  static_cast<double>(fs::file_size(root / "data" / "db.json")) / 1e6);
    }
    const auto cpp = run_measure(argv[0], root, runs);
    const auto f = [&cpp](const char* key) { return cpp.at(key).to_number<double>(); };
    // ROOMVALE_STORE_BENCH_QUICK=1: the store's own figures only (no Node,
    // no start-up), for short runs while working on the save path.
    const bool quick = std::getenv("ROOMVALE_STORE_BENCH_QUICK") != nullptr;
    const auto node = quick ? NodeFigures{0, 0, 0, 0, 0, "skipped (quick run)"}
                            : run_node(root / "data" / "db.json", runs, root / "node");

    std::printf(
        "   C++  load %.0f ms (one load step by step: read %.0f, open %.0f, parse %.0f, "
        "normalise %.0f)%s\n",
        f("load"), f("read"), f("open"), f("parse"), f("normalise"),
        cpp.at("loadWrote").as_bool() ? " [wrote back!]" : "");
    std::printf(
        "   C++  save with backup: first after a load (whole text) %.0f ms, one small key "
        "%.0f ms, all postings %.0f ms\n",
        f("fullSave"), f("smallSave"), f("bigSave"));
    if (node.error.empty()) {
      std::printf("   Node load %.0f ms, save with backup %.0f ms\n", node.load, node.save);
      std::printf("   ratio C++/Node: load %.2f, save %.2f (whole text) / %.2f (small key)\n",
                  f("load") / node.load, f("fullSave") / node.save, f("smallSave") / node.save);
    } else {
      std::printf("   Node failed: %s\n", node.error.c_str());
    }
    std::printf(
        "   save spared a backup by the throttle %.0f ms%s vs plain write+fsync+rename "
        "%.0f ms: %.2fx (Node without backup %.0f ms)\n",
        f("spared"), cpp.at("sparedBackup").as_bool() ? "" : " [took a backup!]", f("bare"),
        f("spared") / f("bare"), node.save_without_backup);
    std::printf(
        "   spared save, chunks written on a helper thread %.0f ms vs the same on one thread "
        "%.0f ms: %.2fx\n",
        f("threaded"), f("oneThread"), f("threaded") / f("oneThread"));
    std::printf("   save taking a backup (one small key) / save spared a backup: %.2fx\n",
                f("smallSave") / f("spared"));
    std::printf("   peak memory (own process, load + saves): C++ %.0f MB, Node %.0f MB\n",
                f("peakMb"), node.peak_mb);
    if (!quick && fs::exists(cli)) {
      const auto start = start_and_load(cli, root / "data" / "db.json", runs);
      if (start.error.empty()) {
        std::printf(
            "   start + load (process start to the answer): roomvale-cli store_initialize %.0f ms, "
            "Node %.0f ms: %.2fx\n",
            start.cli, start.node, start.cli / start.node);
      } else {
        std::printf("   start + load failed: %s\n", start.error.c_str());
      }
    }
    std::printf("   load average now: %s\n\n", load_average().c_str());
    std::fflush(stdout);
    fs::remove_all(root / "backups");
  }
  fs::remove_all(root);
  return 0;
}
