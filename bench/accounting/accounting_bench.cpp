// Timing of the chart of accounts on realistic documents (1, 5 and 10 years
// of a 30-room hotel with a restaurant, plus 500 stock-item ledgers): the
// ledgers list with every balance, one ledger's balance, and a hand-posted
// voucher against a plain save of the same posting list. Prints figures;
// not a test.
#include <unistd.h>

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
#include "core/access/security_passkey.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"
#include "host/backup_store.hpp"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;
using roomvale::bench::median;
using roomvale::bench::timed;

namespace {

// Ends the whole process with status 1 when a command fails, so that a quick refusal is not timed
// as if it had done the work. std::exit does not unwind the stack, so main's final remove_all is
// not reached and the temporary folder stays behind.
void check(const bridge::Answer& answer, const char* what) {
  if (answer.ok) return;
  std::fprintf(stderr, "%s failed: %s\n", what, answer.error.c_str());
  std::exit(1);
}

void report(const char* label, const std::vector<double>& ms) {
  std::printf("   %-44s median %7.1f ms\n", label, median(ms));
}

// Writes a generated document of the given length into the profile, opens it through a fresh store
// and calls the registered commands on it. The envelope is shared by all lengths because main
// derives its key once, before any timing.
void measure(int years, const std::shared_ptr<store::Envelope>& envelope,
             const store::InstallationSettings& settings) {
  {
    // The generated and the normalised document live only in this block, so both are released
    // before the store is loaded and timed.
    auto generated = bench::generate_hotel_document(years);
    bench::add_stock_ledgers(generated);
    auto normalised = store::normalise(generated, {settings.factory_password, false});
    store::DocumentWriter(envelope).save(normalised.document, store::BackupMode::Forced);
  }
  store::DataStore store(envelope, settings.factory_password);
  store.initialize();
  store::AuditLogger audit(store);
  access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                  settings.default_security_passkey);
  bridge::Registry registry;
  registry.set_permission_gate([](const std::string&) { return true; });
  // The lambdas hand out references to the locals above, so the registry is usable only while this
  // call runs. It is declared after them and therefore destroyed before them.
  accounting::add_accounting_commands(
      registry,
      {[&]() -> store::DataStore& { return store; }, [&]() -> store::AuditLogger& { return audit; },
       [&]() -> access::SecurityPasskey& { return passkey; }});

  const auto& document = store.document();
  std::string current_year;
  // If no year is flagged, current_year stays empty, which is the value the all-time cases pass;
  // with several flagged, the last one wins.
  for (const auto& year : document.at("financialYears").as_array()) {
    if (year.at("isCurrent").as_bool()) current_year = std::string(year.at("id").as_string());
  }
  std::printf("== %d year(s): %zu postings, %zu ledgers\n", years,
              document.at("transactions").as_array().size(),
              document.at("ledgers").as_array().size());

  // The largest document gets fewer runs: 10 years give 7, while 1 or 5 years give 9. Both counts
  // are odd, so the median is the middle sample.
  const int runs = years >= 10 ? 7 : 9;
  report("ledgers_list, all time", timed(runs, [&](int) {
           check(registry.call("ledgers_list", json::object{{"yearId", ""}, {"search", ""}},
                               bridge::kCli),
                 "ledgers_list");
         }));
  report("ledgers_list, current year", timed(runs, [&](int) {
           check(
               registry.call("ledgers_list", json::object{{"yearId", current_year}, {"search", ""}},
                             bridge::kCli),
               "ledgers_list");
         }));
  report("ledger_balance (Cash in Hand), all time", timed(runs, [&](int) {
           check(registry.call("ledger_balance", json::object{{"ledgerId", "l1"}, {"yearId", ""}},
                               bridge::kCli),
                 "ledger_balance");
         }));

  // Both take their backup, so that they do the same file work.
  std::vector<double> posts, saves, first_lists;
  // The order inside a round matters: read the list, save it, post a voucher, then list the
  // ledgers. Each round leaves one more posting, so the list is read anew; saving the first
  // round's list again would drop the vouchers posted since.
  for (int i = 0; i < 5; ++i) {
    const json::value list = store.read("transactions");
    host::reset_backup_throttle();
    saves.push_back(timed(1, [&](int) { store.save("transactions", list); })[0]);
    // The save has just taken a backup, and without this reset the throttle could hold back the
    // one voucher_post takes, so the two figures would no longer compare.
    host::reset_backup_throttle();
    posts.push_back(timed(1, [&](int) {
      check(registry.call("voucher_post",
                          json::object{{"voucherType", "Payment"},
                                       {"ledgerId", "l7"},
                                       {"amount", 120.4},
                                       {"isDebit", true},
                                       {"paymentMode", "Cash"},
                                       {"date", ""},
                                       {"time", ""},
                                       {"narration", "bench"}},
                          bridge::kCli),
            "voucher_post");
    })[0]);
    // The list reads the changed postings afresh once.
    first_lists.push_back(timed(1, [&](int) {
      check(
          registry.call("ledgers_list", json::object{{"yearId", ""}, {"search", ""}}, bridge::kCli),
          "ledgers_list");
    })[0]);
  }
  report("save of the posting list (db_save)", saves);
  report("voucher_post", posts);
  report("ledgers_list, first read after a posting", first_lists);
  // A ratio of the two medians, not a median of ratios: 60 ms against 40 ms prints 1.50.
  std::printf("   voucher_post / save: %.2f\n\n", median(posts) / median(saves));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  const auto root =
      fs::temp_directory_path() / ("roomvale_accounting_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg" / "Roomvale");
  // The unnamed stream is closed at the end of this statement, so the configuration is written out
  // before any store code looks for it.
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");

  std::vector<int> years = {1, 5, 10};
  if (argc > 1) years = {std::atoi(argv[1])};
  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");  // the key, derived once per run, is not timed
  for (const int y : years) {
    measure(y, envelope, settings);
    // Each length starts without the backups of the one before. The data folder stays, and the
    // next measure saves its own document first.
    fs::remove_all(root / "backups");
  }
  fs::remove_all(root);
  return 0;
}
