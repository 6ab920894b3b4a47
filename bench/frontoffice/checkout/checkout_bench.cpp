// Timing of check-out on the 10-year document of bench/store: the list of
// checked-in stays, the folio, and finalising a stay with one open tab
// against one batch write of the keys a finalisation changes. Prints
// figures; not a test.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/store/document_generator.hpp"
#include "core/access/security_passkey.hpp"
#include "core/access/sign_in_service.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/bridge/registry.hpp"
#include "core/frontoffice/checkout/checkout_commands.hpp"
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

// Ties the set-up to the timing: it is the number of departures prepared, the number of
// finalisations timed and the range over which the folio case cycles. A stay is finalised once, so
// each timed finalisation needs a departure of its own.
constexpr int kRuns = 9;

// The last kRuns bookings become checked-in stays, each with one open tab,
// as the desk would have them on the day of departure.
void add_departures(json::object& document) {
  // Both lists have to be in the document already: operator[] would add a missing key as null, and
  // as_array() throws on that. There must also be at least kRuns bookings to count back over.
  auto& bookings = document["bookings"].as_array();
  auto& orders = document["restaurantOrders"].as_array();
  for (int i = 0; i < kRuns; ++i) {
    // Step 0 takes the last booking and gives it the tab "ord_bench_0", step 1 the one before it
    // with "ord_bench_1". The timed cases rely on this pairing to name the right tab for a stay.
    auto& booking = bookings[bookings.size() - 1 - i].as_object();
    booking["status"] = "checked-in";
    const std::string id(booking.at("id").as_string());
    // Inserted at the front, so "ord_bench_8" ends up first and "ord_bench_0" ninth. The tab is
    // tied to its stay by bookingId and customerId, and with nothing paid its balance equals the
    // total of 640.
    orders.insert(
        orders.begin(),
        json::object{{"id", "ord_bench_" + std::to_string(i)},
                     {"reference", "BENCH-" + std::to_string(i) + "-R"},
                     {"type", "inside"},
                     {"paymentType", "postpaid"},
                     {"status", "open"},
                     {"customerId", booking.at("customerId")},
                     {"bookingId", id},
                     {"items", json::array{{{"menuItemId", "m1"}, {"name", "Thali"}, {"qty", 2}}}},
                     {"subtotal", 640},
                     {"tax", 0},
                     {"discount", 0},
                     {"total", 640},
                     {"payments", json::array{}},
                     {"amountPaid", 0},
                     {"balance", 640},
                     {"createdAt", "2026-03-06T05:30:00.000Z"}});
  }
}

}  // namespace

int main() {
  roomvale::app::tune_allocator();
  const auto root = bench::use_fresh_profile("roomvale_checkout_bench");
  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  {
    // The inner block releases this copy of the 10-year document before the data store loads its
    // own.
    auto document =
        store::normalise(bench::generate_hotel_document(10), {settings.factory_password, false})
            .document;
    // Has to precede the save, or the data store would load a document without the departures.
    add_departures(document);
    store::DocumentWriter(envelope).save(document, store::BackupMode::Forced);
  }
  store::DataStore data(envelope, settings.factory_password);
  data.initialize();
  store::AuditLogger audit(data);
  access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                  settings.default_security_passkey);
  access::SignInService sign_in(data, &store::PrefsStore::at_default_location,
                                settings.factory_password);
  // Comes after the services that its commands reach by reference, so it is destroyed before them.
  bridge::Registry registry;
  registry.set_permission_gate([](const std::string&) { return true; });
  frontoffice::add_checkout_commands(
      registry,
      {[&]() -> store::DataStore& { return data; }, [&]() -> store::AuditLogger& { return audit; },
       [&]() -> access::SecurityPasskey& { return passkey; }},
      [&]() -> const access::SignInService& { return sign_in; });
  // Stops the program at the first failed command, so that a quick refusal can never pass for a
  // quick result.
  const auto call = [&](const char* name, const json::object& args) {
    const auto answer = registry.call(name, args, bridge::kCli);
    if (!answer.ok) {
      std::fprintf(stderr, "%s failed: %s\n", name, answer.error.c_str());
      std::exit(1);
    }
    return answer.result;
  };

  const auto& doc = data.document();
  std::printf("10-year document: %zu bookings, %zu postings, %zu orders, %zu audit entries\n\n",
              doc.at("bookings").as_array().size(), doc.at("transactions").as_array().size(),
              doc.at("restaurantOrders").as_array().size(), doc.at("auditLogs").as_array().size());

  // A copy taken before anything is finalised. The loop at the end goes on indexing it while stays
  // are being checked out, so positions must not shift.
  const auto stays = call("checkout_list", {}).as_array();
  std::printf("%zu checked-in stays\n", stays.size());
  // Counts from the end as add_departures does, so stay i belongs to "ord_bench_i" as long as
  // checkout_list keeps the order of the bookings in the document.
  const auto stay_id = [&](int i) { return stays.at(stays.size() - 1 - i).at("bookingId"); };
  bench::print_case("checkout_list", timed(20, [&](int) { call("checkout_list", {}); }));
  bench::print_case("checkout_folio with one tab chosen", timed(20, [&](int i) {
                      // Twenty runs share nine stays: run 9 returns to stay 0, so stays 0 and 1
                      // are read three times and the others twice.
                      const int k = i % kRuns;
                      call("checkout_folio",
                           {{"bookingId", stay_id(k)},
                            {"checkOutDate", "2026-03-07"},
                            {"checkOutTime", "11:00"},
                            {"discount", 0},
                            {"tabIds", json::array{"ord_bench_" + std::to_string(k)}}});
                    }));

  // Being set is enough, whatever the value, even an empty one. The profile is removed here as
  // well because this return skips the clean-up at the end.
  if (std::getenv("ROOMVALE_BENCH_READS_ONLY") != nullptr) {
    fs::remove_all(root);
    return 0;
  }

  // A finalisation writes transactions, bookings, rooms, restaurantOrders
  // and its two audit entries in auditLogs (which has no save operation;
  // the batch leaves it out). Interleaved with a batch write of the same
  // lists so that both see the same machine.
  std::vector<double> finalize, batch;
  for (int i = 0; i < kRuns; ++i) {
    // Copied afresh on each pass and outside the timing. The copy holds the finalisations of
    // earlier passes, so the batch writes the current state back; one copy reused for all passes
    // would undo them.
    json::object same;
    for (const char* key : {"transactions", "bookings", "rooms", "restaurantOrders"})
      same[key] = data.document().at(key);
    // The move allows a single run, since it leaves nothing to write a second time. The median is
    // taken later, over the nine passes.
    batch.push_back(timed(1, [&](int) { data.batch_update(std::move(same)); })[0]);
    // Looked up before the clock starts, so the figure covers the command and the building of its
    // arguments, not the search for the stay.
    const auto id = stay_id(i);
    finalize.push_back(timed(1, [&](int) {
      call("checkout_finalize", {{"bookingId", id},
                                 {"checkOutDate", "2026-03-07"},
                                 {"checkOutTime", "11:00"},
                                 {"discount", 0},
                                 {"discountReason", ""},
                                 {"narration", ""},
                                 {"paymentMode", "Cash"},
                                 {"tabIds", json::array{"ord_bench_" + std::to_string(i)}}});
    })[0]);
  }
  bench::print_case("db_batch_update of the same keys", batch);
  bench::print_case("checkout_finalize with one tab", finalize);
  // Above 1, finalising costs more than the plain write: medians of 120 ms and 80 ms would print
  // 1.50.
  std::printf("ratio finalize / batch update: %.2f\n", median(finalize) / median(batch));
  fs::remove_all(root);
  return 0;
}
