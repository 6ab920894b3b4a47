// Timing of the point of sale on the 10-year document of bench/store: the
// price of a 20-line cart, the history query with a search, and placing an
// order against one batch write of the keys a placement changes. Prints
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
#include "core/access/sign_in_service.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/bridge/registry.hpp"
#include "core/common/clock.hpp"
#include "core/restaurant/order_commands.hpp"
#include "core/restaurant/order_operations.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;
using bench::median;
using bench::timed;

namespace {

// The values must not be empty, because the iterators to the smallest and largest are dereferenced
// without a check.
void print_case(const char* label, const std::vector<double>& values, const char* unit) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::printf("%s: median %.3f %s (min %.3f, max %.3f)\n", label, median(values), unit, *low,
              *high);
  // Flushing after each case lets finished figures show at once even when the output goes to a
  // pipe or a file, where it would be held back.
  std::fflush(stdout);
}

// A failed command ends the whole run with status 1, so that a quick refusal can't be timed as if
// it were the real work. The result is copied out of the answer, and that copy counts in the
// figure of any timed caller.
json::value call(const bridge::Registry& registry, const char* name, const json::object& args) {
  const auto answer = registry.call(name, args, bridge::kCli);
  if (!answer.ok) {
    std::fprintf(stderr, "%s failed: %s\n", name, answer.error.c_str());
    std::exit(1);
  }
  return answer.result;
}

}  // namespace

// Takes no arguments: the document is always the 10-year one, and the run counts are fixed below.
int main() {
  roomvale::app::tune_allocator();
  const fs::path root =
      fs::temp_directory_path() / ("roomvale_order_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "cfg" / "Roomvale");
  // This has to be in place before the first store object is made, so that the saved document and
  // its backups land under the temporary root.
  std::ofstream(root / "cfg" / "Roomvale" / "config.json")
      << "{\"data_path\": \"" << (root / "data").string() << "\", \"backup_path\": \""
      << (root / "backups").string() << "\"}";
  ::setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
  ::unsetenv("APPDATA");

  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  {
    // Generated and normalised data live only in this block, and are freed before the store reads
    // the saved file back.
    const auto normalised =
        store::normalise(bench::generate_hotel_document(10), {settings.factory_password, false});
    store::DocumentWriter(envelope).save(normalised.document, store::BackupMode::Forced);
  }
  store::DataStore store(envelope, settings.factory_password);
  store.initialize();
  store::AuditLogger audit(store);
  access::SignInService sign_in(store, &store::PrefsStore::at_default_location,
                                settings.factory_password);
  bridge::Registry registry;
  // The gate grants every permission asked for, as main never signs a user in.
  registry.set_permission_gate([](const std::string&) { return true; });
  restaurant::add_order_commands(registry, {[&]() -> store::DataStore& { return store; },
                                            [&]() -> store::AuditLogger& { return audit; },
                                            [&]() -> access::SignInService& { return sign_in; }});
  const auto& doc = store.document();
  std::printf("10-year document: %zu orders, %zu postings, %zu customers, %zu dishes\n\n",
              doc.at("restaurantOrders").as_array().size(),
              doc.at("transactions").as_array().size(), doc.at("customers").as_array().size(),
              doc.at("menuItems").as_array().size());

  json::array lines;
  const auto& menu = doc.at("menuItems").as_array();
  for (int i = 0; i < 20; ++i)
    lines.push_back(
        json::object{{"menuItemId", menu[i % menu.size()].at("id")}, {"qty", 1 + i % 3}});
  // One pricing is too short to time well alone, so each of the 20 samples covers 100 calls and is
  // then divided by 100: a sample of 5 ms becomes 0.05 ms per cart.
  std::vector<double> price = timed(20, [&](int) {
    for (int k = 0; k < 100; ++k)
      call(registry, "restaurant_cart_price", {{"lines", lines}, {"discount", 10}});
  });
  for (double& ms : price) ms /= 100;
  print_case("restaurant_cart_price of 20 lines", price, "ms");

  print_case("restaurant_order_history, search \"HTL-00\"",
             timed(10,
                   [&](int) {
                     call(registry, "restaurant_order_history", {{"search", "HTL-00"}});
                   }),
             "ms");

  // A placement writes customers, restaurantCounter, restaurantOrders,
  // restaurantStock, restaurantStockLogs and transactions. Interleaved with
  // a batch write of the same lists (the counter has no save operation of
  // its own; its one number adds nothing to the write) so that both see
  // the same machine.
  const int runs = 9;
  std::vector<double> place_write, place_command, batch;
  // Returns deep copies of the lists as they stand now, so that the batch write owns its values
  // and changes nothing in the document's content.
  const auto same_keys = [&] {
    json::object values;
    for (const char* key : {"customers", "restaurantOrders", "restaurantStock",
                            "restaurantStockLogs", "transactions"})
      values[key] = store.document().at(key);
    return values;
  };
  json::object order{{"type", "outside"},   {"paymentType", "postpaid"}, {"lines", lines},
                     {"discount", 0},       {"paymentMode", "Cash"},     {"customerName", "Bench"},
                     {"customerPhone", ""}, {"tableNo", "T-1"},          {"waiterName", "Bench"}};
  // The same cart for the direct call to place_order, without the command layer. The values are
  // matched to the struct's members by position, so a change in the order of its members must be
  // followed here.
  restaurant::PlaceInput input{"outside", "prepaid", {}, 0,  "Cash", "",
                               "",        "Bench",   "", "", "",     "Bench"};
  // The cart holds whole-number quantities, while the input is given doubles; to_number converts
  // them, so 2 becomes 2.0.
  for (const auto& line : lines)
    input.lines.push_back(
        {std::string(line.at("menuItemId").as_string()), line.at("qty").to_number<double>()});
  // Both placements add an order when they succeed, so the document grows from round to round.
  // Taking one sample of each kind per round spreads that growth over all three figures.
  for (int i = 0; i < runs; ++i) {
    // The copies are made outside the timed step, so the batch figure covers the write alone. They
    // are moved into the store and can be used only once, hence a new set each round.
    json::object same = same_keys();
    batch.push_back(timed(1, [&](int) { store.batch_update(std::move(same)); })[0]);
    place_write.push_back(timed(1, [&](int) {
      // The rules run inside the store's write on the document it hands over, so this sample holds
      // both the working out of the order and its commit. Only the keys in the returned set are
      // passed on as changes.
      store.write([&](const json::object& current) {
        return store::DataStore::Change{
            restaurant::place_order(current, input, Clock::now_ms()).set, nullptr};
      });
    })[0]);
    place_command.push_back(
        timed(1, [&](int) { call(registry, "restaurant_order_place", order); })[0]);
  }
  print_case("db_batch_update of the same lists", batch, "ms");
  print_case("placing an order, its one write (rules + commit)", place_write, "ms");
  print_case("placing an order, whole command (audit entry in the same write)", place_command,
             "ms");
  // Both ratios share the batch median as divisor: with 50 ms for the batch, 55 ms for the write
  // and 60 ms for the command, they print 1.10 and 1.20.
  std::printf("ratio placing write / batch update: %.2f; whole command / batch update: %.2f\n",
              median(place_write) / median(batch), median(place_command) / median(batch));
  fs::remove_all(root);
  return 0;
}
