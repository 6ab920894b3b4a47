// Timing of the stock screen's commands on the 10-year document (40 items,
// about 25,000 stock movements): the Audit Trail's list against reading the
// logs whole, and a purchase and a stock correction against the store's own
// write of the same keys, interleaved so that both see the same machine.
// Prints figures; not a test.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/answer_parts.hpp"
#include "bench/bench_support.hpp"
#include "bench/store/document_generator.hpp"
#include "core/access/security_passkey.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/bridge/registry.hpp"
#include "core/inventory/inventory_commands.hpp"
#include "core/json/json_text.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"
#include "core/store/store_commands.hpp"
#include "host/backup_store.hpp"

namespace fs = std::filesystem;
using namespace roomvale;
using roomvale::bench::answer_bytes;
using roomvale::bench::median;
using roomvale::bench::print_parts;
using roomvale::bench::timed;

namespace {

// Labels are padded to 46 columns so that the figures line up. Only the median is shown, so one
// slow run barely moves the printed number.
void print(const char* label, const std::vector<double>& ms) {
  std::printf("  %-46s median %8.2f ms\n", label, median(ms));
}

// Both sides take their backup, as the first save after the throttle does.
template <typename Step>
std::vector<double> saves(int runs, Step step) {
  // The throttle is reset before every run, not once before the loop, since a save that takes its
  // backup would otherwise leave the next one without. The reset sits inside the timed step, so
  // its cost is part of each figure, for the command and the plain write alike.
  return timed(runs, [&](int i) {
    host::reset_backup_throttle();
    step(i);
  });
}

}  // namespace

// Arguments go by position: years, runs, then the half to time, so naming a half means giving both
// numbers first, as in "10 5 reads". A third argument other than "reads" or "writes" runs both
// halves.
int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  const int years = argc > 1 ? std::atoi(argv[1]) : 10;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  // "reads" or "writes" times one half only, to keep a profiling run short.
  const std::string part = argc > 3 ? argv[3] : "all";
  // The process id in the name keeps two benches running at once out of each other's directories.
  const auto root =
      fs::temp_directory_path() / ("roomvale_inventory_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg" / "Roomvale");
  // The configuration is written and XDG_CONFIG_HOME set before any store object exists, so that
  // data and backups go under the temporary root instead of the user's own profile.
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");

  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  {
    // The inner block frees the generated and the normalised document before the store loads its
    // own copy, so the timed part doesn't run with three of them in memory.
    auto generated = bench::generate_hotel_document(years);
    const auto normalised = store::normalise(generated, {settings.factory_password, false});
    store::DocumentWriter(envelope).save(normalised.document, store::BackupMode::Forced);
  }
  // The store shares the envelope the writer used; with another pass phrase or salt it couldn't
  // open the file just saved.
  store::DataStore store(envelope, settings.factory_password);
  store.reload();
  store::AuditLogger audit(store);
  access::SecurityPasskey passkey(&store::PrefsStore::at_default_location, "2468");
  bridge::Registry registry;
  store::add_store_commands(registry, store);
  // The commands get callables that return references to locals of main, so store, audit and
  // passkey must live as long as the registry is called. Declaring the registry after them ensures
  // this, as it is destroyed first.
  inventory::add_inventory_commands(
      registry,
      {[&]() -> store::DataStore& { return store; }, [&]() -> store::AuditLogger& { return audit; },
       [&]() -> access::SecurityPasskey& { return passkey; }});

  const std::size_t logs = store.read("inventoryLogs").as_array().size();
  std::printf("== %d year(s): %zu stock logs, %zu postings\n", years, logs,
              store.read("transactions").as_array().size());

  // Reads, interleaved.
  if (part != "writes") {
    std::vector<double> db_get, list_all, list_month;
    // Each round takes one sample of each read, so a slow spell of the machine falls on all three
    // lists rather than on one.
    for (int i = 0; i < runs; ++i) {
      db_get.push_back(timed(1, [&](int) {
        answer_bytes(registry, "db_get", {{"key", "inventoryLogs"}});
      })[0]);
      list_all.push_back(
          timed(1, [&](int) { answer_bytes(registry, "inventory_logs_list", {}); })[0]);
      list_month.push_back(timed(1, [&](int) {
        answer_bytes(registry, "inventory_logs_list",
                     {{"from", "2025-01-01"}, {"to", "2025-01-31"}});
      })[0]);
    }
    print_parts(registry, "db_get", {{"key", "inventoryLogs"}}, runs);
    print_parts(registry, "inventory_logs_list", {}, runs);
    print("db_get inventoryLogs", db_get);
    print("inventory_logs_list, everything", list_all);
    print("inventory_logs_list, one month", list_month);
    // The targets are only printed and don't change the exit code. Medians of 30 ms for the list
    // and 20 ms for db_get print 1.50; a month at exactly 20 ms counts as missed.
    std::printf("  list / db_get: %.2f (target ≤ 2); one month %s 20 ms\n",
                median(list_all) / median(db_get), median(list_month) < 20 ? "<" : "≥ (missed)");
  }
  // This early return has to remove the temporary root itself, as the removal at the end of main
  // isn't reached.
  if (part == "reads") {
    fs::remove_all(root);
    return 0;
  }

  // Writes: the command, then the store writing the keys it changed.
  const auto same_keys = [&](std::initializer_list<const char*> keys) {
    // The lists are gathered inside the timed step, so that work counts towards the write's
    // figure. They are read afresh on every call and so include the rows added by the command that
    // ran just before.
    boost::json::object values;
    for (const char* key : keys) values[key] = store.read(key);
    store.batch_update(std::move(values));
  };
  std::vector<double> purchase, purchase_keys, correction, correction_keys;
  for (int i = 0; i < runs; ++i) {
    purchase.push_back(saves(1, [&](int) {
      answer_bytes(registry, "inventory_move",
                   {{"itemId", "inv_3"}, {"kind", "purchase"}, {"quantity", 5}, {"price", 45}});
    })[0]);
    purchase_keys.push_back(saves(1, [&](int) {
      same_keys({"inventory", "inventoryLogs", "transactions"});
    })[0]);
    // The total asked for rises by one each round (150, 151, 152 and so on), so that from the
    // second round on there is still a difference to correct. The purchase uses another item,
    // inv_3, and doesn't disturb this count.
    correction.push_back(saves(1, [&](int) {
      answer_bytes(registry, "inventory_item_update",
                   {{"id", "inv_4"},
                    {"name", "Detergent 1"},
                    {"category", "Amenities"},
                    {"itemType", "consumable"},
                    {"unit", "pcs"},
                    {"assetNature", "Current Asset"},
                    {"minThreshold", 10},
                    {"correction", {{"newTotal", 150 + i}, {"price", 44}}}});
    })[0]);
    correction_keys.push_back(saves(1, [&](int) {
      same_keys({"inventory", "inventoryLogs", "transactions"});
    })[0]);
  }
  print("inventory_move purchase", purchase);
  print("store write of inventory, logs, transactions", purchase_keys);
  print("inventory_item_update with a correction", correction);
  print("store write of the same keys", correction_keys);
  // Each command is divided by the plain write that ran in the same rounds: 110 ms against 100 ms
  // prints 1.10, within the target.
  std::printf("  purchase / write: %.2f, correction / write: %.2f (targets ≤ 1.2)\n",
              median(purchase) / median(purchase_keys),
              median(correction) / median(correction_keys));

  fs::remove_all(root);
  return 0;
}
