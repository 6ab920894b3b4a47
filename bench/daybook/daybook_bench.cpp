// Timing of the day book and the balance sheet audit on a realistic
// document (by default 10 years of a 30-room hotel with a restaurant, plus
// 500 stock-item ledgers): the day book of a month and of a year, the audit
// over all time, and an edit and a deletion against a plain save of the same
// posting list. Prints figures; not a test.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/accounting/finance_book.hpp"
#include "bench/bench_support.hpp"
#include "bench/store/document_generator.hpp"
#include "core/access/security_passkey.hpp"
#include "core/accounting/accounting_commands.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/common/clock.hpp"
#include "core/daybook/daybook_commands.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"
#include "core/store/records/iso_instant.hpp"
#include "host/backup_store.hpp"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;
using roomvale::bench::median;
using roomvale::bench::print_case;
using roomvale::bench::timed;

namespace {

// Answers a copy of the result, as the answer is held by const reference. That copy is made inside
// the timed calls, so it is part of their figures.
json::value checked(const bridge::Answer& answer, const char* what) {
  if (!answer.ok) {
    std::fprintf(stderr, "%s failed: %s\n", what, answer.error.c_str());
    std::exit(1);
  }
  return answer.result;
}

// One shape serves both posting and editing. An edit adds the id and changes the narration, so it
// alters no amount or ledger.
json::object voucher(const std::string& narration) {
  return {
      {"voucherType", "Payment"}, {"ledgerId", "l7"}, {"amount", 120}, {"isDebit", true},
      {"paymentMode", "Cash"},    {"date", ""},       {"time", ""},    {"narration", narration}};
}

// Prepares the document and the commands, times the reads, and then times changes against a plain
// save. The reads come first, so they see the generated postings plus a single extra voucher.
void measure(int years, const std::shared_ptr<store::Envelope>& envelope,
             const store::InstallationSettings& settings) {
  {
    auto generated = bench::generate_hotel_document(years);
    bench::add_stock_ledgers(generated);
    bench::post_restaurant_sales_as_written(generated);
    auto normalised = store::normalise(generated, {settings.factory_password, false});
    store::DocumentWriter(envelope).save(normalised.document, store::BackupMode::Forced);
  }
  store::DataStore store(envelope, settings.factory_password);
  store.initialize();
  store::AuditLogger audit(store);
  access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                  settings.default_security_passkey);
  // The calls below hand over no passkey, so the lock is switched off before the first of them.
  passkey.set_lock_enabled(false);
  bridge::Registry registry;
  registry.set_permission_gate([](const std::string&) { return true; });
  // Both command sets get the same services, so a voucher changed by one is seen by the day book
  // and audit of the other.
  const accounting::AccountingServices services{
      [&]() -> store::DataStore& { return store; }, [&]() -> store::AuditLogger& { return audit; },
      [&]() -> access::SecurityPasskey& { return passkey; }};
  accounting::add_accounting_commands(registry, services);
  accounting::add_daybook_commands(registry, services);
  // The name serves for the call and for the failure message, and a failure ends the process, so
  // callers can read fields of the result at once.
  const auto call = [&](const char* name, json::object args) {
    return checked(registry.call(name, std::move(args), bridge::kCli), name);
  };

  // The newest posting's month and year: the busiest period a user opens.
  const auto& postings = store.document().at("transactions").as_array();
  std::printf("== %d year(s): %zu postings\n", years, postings.size());
  // The first posting is taken as the newest, so the list must not be empty. A date that cannot be
  // parsed falls back to the present moment.
  const auto newest_ms = store::parse_iso_instant(postings.at(0).at("date").as_string());
  // Year and month are taken in local time: where the clock is five and a half hours ahead, a
  // posting at 20:00 UTC on 31 March counts as April.
  const auto newest = Clock::to_local(newest_ms.value_or(Clock::now_ms()));
  const int runs = 7;
  // Month 0 stands for the whole year, and newest.month picks the one month.
  const auto book = [&](int month) {
    return json::object{{"yearId", ""}, {"year", newest.year}, {"month", month}, {"search", ""}};
  };
  std::printf("   month rows: %zu, year rows: %zu\n",
              call("daybook_list", book(newest.month)).at("rows").as_array().size(),
              call("daybook_list", book(0)).at("rows").as_array().size());
  // The first read after a change rebuilds the postings' index; later reads
  // use it.
  call("voucher_post", voucher("bench, first read"));
  print_case("daybook_list, one month, first read after a change",
             timed(1, [&](int) { call("daybook_list", book(newest.month)); }));
  print_case("daybook_list, one month",
             timed(runs, [&](int) { call("daybook_list", book(newest.month)); }));
  print_case("daybook_list, one year", timed(runs, [&](int) { call("daybook_list", book(0)); }));
  // An untimed run whose result is kept for the number of issues; the timed runs below discard
  // theirs.
  const auto found = call("balance_audit_run", {{"yearId", ""}});
  std::printf("   audit issues: %zu\n", found.at("issues").as_array().size());
  print_case("balance_audit_run, all time", timed(runs, [&](int) {
               call("balance_audit_run", {{"yearId", ""}});
             }));

  // Each change against a save of the same list, both taking their backup.
  std::vector<double> saves, updates, deletes;
  // Each round posts a voucher, saves the list, edits the voucher and deletes it. The list is thus
  // back to its starting length at the end, and all five rounds work on the same size.
  for (int i = 0; i < 5; ++i) {
    // Copied into a string of its own, because the answer it is read from is a temporary that ends
    // with this statement.
    const std::string id(call("voucher_post", voucher("bench")).at("id").as_string());
    // Read after the posting, so that the save writes the new voucher back as well. A list read
    // earlier would remove it, and the update would have nothing to change.
    const json::value list = store.read("transactions");
    host::reset_backup_throttle();
    saves.push_back(timed(1, [&](int) { store.save("transactions", list); })[0]);
    // The throttle is reset before each of the three writes, as the backup of one could otherwise
    // spare the next its own.
    host::reset_backup_throttle();
    json::object edit = voucher("bench, edited");
    edit["id"] = id;
    updates.push_back(timed(1, [&](int) { call("voucher_update", edit); })[0]);
    host::reset_backup_throttle();
    deletes.push_back(timed(1, [&](int) { call("voucher_delete", {{"id", id}}); })[0]);
  }
  print_case("save of the posting list", saves);
  print_case("voucher_update", updates);
  print_case("voucher_delete", deletes);
  // Both ratios use the same save median, so they can be compared with each other: 1.00 means the
  // change costs as much as the save.
  std::printf("   voucher_update / save: %.2f, voucher_delete / save: %.2f\n\n",
              median(updates) / median(saves), median(deletes) / median(saves));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  const fs::path root = bench::use_fresh_profile("daybook");
  std::vector<int> years = {10};
  // A single number on the command line takes the place of the default ten years.
  if (argc > 1) years = {std::atoi(argv[1])};
  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");  // the key, derived once per run, is not timed
  for (const int y : years) measure(y, envelope, settings);
  fs::remove_all(root);
  return 0;
}
