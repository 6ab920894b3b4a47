// Timing of the finance reports on realistic documents (1 and 10 years of a
// 30-room hotel with a restaurant, 500 stock-item ledgers and a few hundred
// Pay Later guests): trial balance, profit and loss, balance sheet, the
// per-guest outstanding and the Cash in Hand statement, over All Time.
// Prints figures; not a test.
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
#include "core/accounting/report_commands.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;

namespace {

// With 400 guests, 134 pay nothing and 266 pay a part, which adds 400 + 266 = 666 postings
// whatever the number of years.
constexpr int kPayLaterGuests = 400;

// Guests who checked out on Pay Later, two in three having paid part of it,
// spread over the last years; written the way check-out and settlement do.
void add_pay_later_guests(json::object& document, int years) {
  auto& postings = document["transactions"].as_array();
  // The last year is fixed at 2026: 10 years start in 2017 and 1 year starts in 2026. Since i %
  // years stays below years, no guest falls after 2026.
  const int first_year = 2026 - years + 1;
  for (int i = 0; i < kPayLaterGuests; ++i) {
    const std::string id = "pl_" + std::to_string(i);
    const int year = first_year + i % years;
    // Month and day are built to have two digits without padding: the month runs from 01 to 09 and
    // the day from 10 to 19. Guest 13 of a 10-year document gets 2020-05-13.
    const std::string day = std::to_string(year) + "-0" + std::to_string(1 + i % 9) + "-1" +
                            std::to_string(i % 10) + "T09:00:00.000Z";
    // The charge and the settlement start from this same object, so both carry the same customer
    // id, name and phone and can be matched to one guest.
    const json::object guest{{"creditCustomerId", "cust_" + std::to_string(i)},
                             {"creditCustomerName", "Guest " + std::to_string(i)},
                             {"creditCustomerPhone", "98" + std::to_string(10000000 + i)}};
    json::object owed = guest;
    owed["type"] = "checkout_balance";
    postings.push_back(json::object{{"id", id + "_co"},
                                    {"date", day},
                                    {"voucherType", "Receipt"},
                                    {"type", "Income"},
                                    {"ledgerId", "l3"},
                                    {"category", "Checkout Balance"},
                                    {"amount", 3000 + 10 * i},
                                    {"description", ""},
                                    {"paymentMode", "Credit"},
                                    {"isDebit", false},
                                    {"metadata", owed}});
    // Guests 0, 3, 6 and so on keep their whole debt. The others pay 1000, less than the smallest
    // charge of 3000, so they all still owe something: guest 1 is charged 3010 and has 2010 left.
    if (i % 3 == 0) continue;
    json::object paid = guest;
    paid["type"] = "debtor_settlement";
    postings.push_back(json::object{{"id", id + "-debtor"},
                                    {"date", day},
                                    {"voucherType", "Receipt"},
                                    {"type", "Asset"},
                                    {"ledgerId", "l10"},
                                    {"category", "Debtor Settlement"},
                                    {"amount", 1000},
                                    {"description", "Settled"},
                                    {"paymentMode", "Cash"},
                                    {"isDebit", false},
                                    {"metadata", paid}});
  }
}

// Stops at the first failed command, since a refused report would return early and give a
// misleadingly short time.
void check(const bridge::Answer& answer, const char* what) {
  if (answer.ok) return;
  std::fprintf(stderr, "%s failed: %s\n", what, answer.error.c_str());
  std::exit(1);
}

// Builds, saves and reloads one document, then times the reports on it in a fixed order, beginning
// with the one read that has to build the index.
void measure(int years, const std::shared_ptr<store::Envelope>& envelope,
             const store::InstallationSettings& settings) {
  {
    auto generated = bench::generate_hotel_document(years);
    bench::add_stock_ledgers(generated);
    bench::post_restaurant_sales_as_written(generated);
    add_pay_later_guests(generated, years);
    // Every addition to the generated document has to come before this call, because the
    // normalised copy made here is what gets saved and later loaded.
    auto normalised = store::normalise(generated, {settings.factory_password, false});
    store::DocumentWriter(envelope).save(normalised.document, store::BackupMode::Forced);
  }
  store::DataStore store(envelope, settings.factory_password);
  store.initialize();
  store::AuditLogger audit(store);
  access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                  settings.default_security_passkey);
  bridge::Registry registry;
  // Lets every command through, so no role or login has to be set up for the calls below.
  registry.set_permission_gate([](const std::string&) { return true; });
  // The registered commands reach the store, audit logger and passkey through references to this
  // function's locals, which therefore have to outlive every call on the registry.
  accounting::add_finance_report_commands(
      registry,
      {[&]() -> store::DataStore& { return store; }, [&]() -> store::AuditLogger& { return audit; },
       [&]() -> access::SecurityPasskey& { return passkey; }});

  const auto& document = store.document();
  std::printf("== %d year(s): %zu postings, %zu ledgers\n", years,
              document.at("transactions").as_array().size(),
              document.at("ledgers").as_array().size());

  // Ten years give 5 runs and one year gives 9, which keeps the large document's total time down
  // while leaving an odd count for the median.
  const int runs = years >= 10 ? 5 : 9;
  const json::object all_time{{"yearId", ""}};
  // The first read after a load or a change builds the postings' index.
  bench::print_case("trial_balance_get, first read (builds the index)", bench::timed(1, [&](int) {
                      check(registry.call("trial_balance_get", all_time, bridge::kCli), "first");
                    }));
  for (const char* command :
       {"trial_balance_get", "profit_loss_get", "balance_sheet_get", "debtors_outstanding_get"}) {
    // The target is text in the label only: nothing compares the figure with it, and a slower
    // result does not fail the run.
    bench::print_case(std::string(command) + ", all time (target 200 ms)",
                      bench::timed(runs, [&](int) {
                        check(registry.call(command, all_time, bridge::kCli), command);
                      }));
  }
  // Filled inside the timed step and overwritten by each run, so the count printed below comes
  // from the last one. It shows how large a statement the time belongs to.
  std::size_t rows = 0;
  bench::print_case(
      "ledger_statement_get Cash in Hand, all time (target 500 ms)", bench::timed(runs, [&](int) {
        const auto answer = registry.call(
            "ledger_statement_get",
            json::object{{"ledgerId", "l1"}, {"yearId", ""}, {"search", ""}}, bridge::kCli);
        check(answer, "ledger_statement_get");
        rows = answer.result.at("all").to_number<std::size_t>();
      }));
  std::printf("   (statement rows: %zu)\n\n", rows);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  // The profile has to be in place before the envelope and the stores are made, as it redirects
  // this process's configuration folder to a temporary one.
  const auto root = bench::use_fresh_profile("roomvale_report_bench");
  std::vector<int> years = {1, 10};
  // One argument replaces both default lengths: 5 measures a five-year document alone.
  if (argc > 1) years = {std::atoi(argv[1])};
  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");  // the key, derived once per run, is not timed
  for (const int y : years) measure(y, envelope, settings);
  fs::remove_all(root);
  return 0;
}
