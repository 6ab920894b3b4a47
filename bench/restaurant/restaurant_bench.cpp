// Timing of the Stock and Menu tabs' work on the 10-year document of
// bench/store, with a kitchen of 60 stock items and a recipe on every dish:
// the stock list answer, the stock requirement of 50 order lines, and a
// first priced Buy against one batch write of the same four keys. Prints
// figures; not a test.
#include <unistd.h>

#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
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
#include "core/bridge/registry.hpp"
#include "core/restaurant/restaurant_commands.hpp"
#include "core/restaurant/stock_rules.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/records/document.hpp"
#include "host/backup_store.hpp"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;
using bench::median;
using bench::timed;

namespace {

// Must stay at 18 or more: nine runs of the Buy loop use two new items each, rstk_0 to rstk_17,
// and an item bought twice would no longer be a first purchase.
constexpr int kStockItems = 60;

// `values` must not be empty, since the iterators from minmax_element are dereferenced. The flush
// shows each figure as soon as it is ready, even when the output goes to a pipe.
void print_case(const char* label, const std::vector<double>& values, const char* unit) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::printf("%s: median %.3f %s (min %.3f, max %.3f)\n", label, median(values), unit, *low,
              *high);
  std::fflush(stdout);
}

// The kitchen this bench adds to the generated hotel: stock items without a
// ledger yet (so each Buy below is a first priced purchase), and a recipe of
// three ingredients on every dish.
void add_kitchen(json::object& doc) {
  // The assignment below replaces whatever restaurantStock the document held. The ids rstk_0
  // onwards are the ones the recipes and the Buys refer to.
  json::array stock;
  for (int i = 0; i < kStockItems; ++i) {
    stock.push_back(json::object{{"id", "rstk_" + std::to_string(i)},
                                 {"name", "Ingredient " + std::to_string(i)},
                                 {"category", "Vegetables"},
                                 {"unit", "kg"},
                                 {"currentStock", 50},
                                 {"lastPrice", 40 + i},
                                 {"minThreshold", 5},
                                 {"isActive", true}});
  }
  doc["restaurantStock"] = std::move(stock);
  int n = 0;
  for (json::value& item : doc["menuItems"].as_array()) {
    json::array recipe;
    // Dish n takes three consecutive stock items, wrapping at kStockItems. Dish 5 gets rstk_15,
    // rstk_16 and rstk_17 with quantities 0.25, 0.5 and 0.75; the generator's 12 dishes reach
    // rstk_35, so no item is shared between recipes.
    for (int k = 0; k < 3; ++k)
      recipe.push_back(
          json::object{{"inventoryItemId", "rstk_" + std::to_string((n * 3 + k) % kStockItems)},
                       {"qty", 0.25 * (k + 1)}});
    item.as_object()["recipe"] = std::move(recipe);
    ++n;
  }
}

// Ends the program when a command fails, so that a quick error answer is never counted as a
// timing.
json::value call(const bridge::Registry& registry, const char* name, const json::object& args) {
  const auto answer = registry.call(name, args, bridge::kCli);
  if (!answer.ok) {
    std::fprintf(stderr, "%s failed: %s\n", name, answer.error.c_str());
    std::exit(1);
  }
  return answer.result;
}

}  // namespace

int main() {
  roomvale::app::tune_allocator();
  // The process id in the name keeps two runs at the same time out of each other's folders.
  const fs::path root =
      fs::temp_directory_path() / ("roomvale_restaurant_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg" / "Roomvale");
  // The stream is a temporary, closed and flushed at the end of this statement. The file and the
  // environment variable must both be in place before the first store call below, so that data and
  // backups land under `root`.
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");

  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  {
    // The generated and the normalised document live only in this block, so their memory is given
    // back before the timings start. The file has to be saved before the store is initialised from
    // it.
    json::object generated = bench::generate_hotel_document(10);
    add_kitchen(generated);
    const auto normalised = store::normalise(generated, {settings.factory_password, false});
    store::DocumentWriter(envelope).save(normalised.document, store::BackupMode::Forced);
  }
  store::DataStore store(envelope, settings.factory_password);
  store.initialize();
  store::AuditLogger audit(store);
  bridge::Registry registry;
  // The gate lets every command through, so the calls below need no signed-in user.
  registry.set_permission_gate([](const std::string&) { return true; });
  // Both lambdas hold references to locals of main. The store and the audit logger are declared
  // before the registry and so outlive it.
  restaurant::add_restaurant_commands(registry, {[&]() -> store::DataStore& { return store; },
                                                 [&]() -> store::AuditLogger& { return audit; }});
  const auto& doc = store.document();
  std::printf(
      "10-year document: %zu postings, %zu restaurant stock logs, %zu stock items, %zu dishes\n\n",
      doc.at("transactions").as_array().size(), doc.at("restaurantStockLogs").as_array().size(),
      doc.at("restaurantStock").as_array().size(), doc.at("menuItems").as_array().size());

  print_case("restaurant_stock_list (50 newest movements + count)",
             timed(20, [&](int) { call(registry, "restaurant_stock_list", {}); }), "ms");

  json::array lines;
  const auto& menu = doc.at("menuItems").as_array();
  for (int i = 0; i < 50; ++i)
    lines.push_back(
        json::object{{"menuItemId", menu[i % menu.size()].at("id")}, {"qty", 1 + i % 4}});
  std::vector<double> requirement = timed(20, [&](int) {
    // One sample is 100 calls, to lift a short command well above the clock's noise. The division
    // below turns it into ms per call, so the printed min and max are averages of 100 calls too.
    for (int k = 0; k < 100; ++k) call(registry, "menu_stock_requirement", {{"lines", lines}});
  });
  for (double& ms : requirement) ms /= 100;
  print_case("menu_stock_requirement of 50 lines", requirement, "ms");

  // A first priced Buy writes ledgers, restaurantStock, restaurantStockLogs
  // and transactions. Interleaved with a batch write of the same four keys
  // so that both see the same machine and the same backup throttle.
  const int runs = 9;
  std::vector<double> buy_command, buy_write, batch;
  // Shared by both kinds of Buy so that neither meets an item the other has bought: run 0 takes
  // rstk_0 and rstk_1, run 8 takes rstk_16 and rstk_17.
  int item = 0;
  const auto four_keys = [&] {
    json::object values;
    for (const char* key : {"ledgers", "restaurantStock", "restaurantStockLogs", "transactions"})
      values[key] = store.document().at(key);
    return values;
  };
  for (int i = 0; i < runs; ++i) {
    // A fresh deep copy each run, because batch_update is handed the object by move and the Buys
    // of the run before have changed the keys. Copying here keeps its cost out of the timing.
    json::object same = four_keys();
    batch.push_back(timed(1, [&](int) { store.batch_update(std::move(same)); })[0]);
    const json::object args{{"id", "rstk_" + std::to_string(item++)},
                            {"type", "purchase"},
                            {"quantity", 2.5},
                            {"price", 45},
                            {"note", ""}};
    buy_command.push_back(timed(1, [&](int) { call(registry, "restaurant_stock_move", args); })[0]);
    const restaurant::MovementInput input{"rstk_" + std::to_string(item++), "purchase", 2.5, 45.0,
                                          ""};
    buy_write.push_back(timed(1, [&](int) {
      // The rules run inside the write, on the document it passes in, so their time is part of
      // this figure.
      store.write([&](const json::object& current) {
        return store::DataStore::Change{restaurant::move_stock(current, input).set, nullptr};
      });
    })[0]);
  }
  print_case("db_batch_update of the four keys", batch, "ms");
  print_case("first priced Buy, its one write (rules + commit)", buy_write, "ms");
  print_case("first priced Buy, whole command (audit entry in the same write)", buy_command, "ms");
  // These are ratios of medians, not medians of per-run ratios, so one slow run hardly moves them.
  std::printf("ratio Buy write / batch update: %.2f; whole command / batch update: %.2f\n",
              median(buy_write) / median(batch), median(buy_command) / median(batch));
  fs::remove_all(root);
  return 0;
}
