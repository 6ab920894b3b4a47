// Timing of the History view, its report, the booking & room repair audit,
// and deletion / restore against a plain save, through the command registry
// on generated 1, 5 and 10-year hotels given a void register (one deleted
// booking in fifty) and a few rooms stuck occupied. Prints figures; not a test.
#include <unistd.h>

#include <algorithm>
#include <boost/json/parse.hpp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/answer_parts.hpp"
#include "bench/bench_support.hpp"
#include "bench/store/document_generator.hpp"
#include "core/access/security_passkey.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/bridge/registry.hpp"
#include "core/common/clock.hpp"
#include "core/frontoffice/history/history_commands.hpp"
#include "core/json/json_text.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"

namespace fs = std::filesystem;
using namespace roomvale;
using roomvale::bench::median;
using roomvale::bench::print_case;
using roomvale::bench::timed;

namespace {

volatile std::size_t g_sink = 0;

double thread_cpu_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall time as print_case shows it, then the CPU time of this thread: on a
// machine shared with other work the CPU figure is the steadier one. The
// first call after a load builds the commands' indexes.
void measure(const std::string& label, int runs, const std::function<void(int)>& step) {
  std::vector<double> cpu;
  print_case(label, timed(runs, [&](int i) {
               const double start = thread_cpu_ms();
               step(i);
               cpu.push_back(thread_cpu_ms() - start);
             }));
  std::printf("    cpu: median %.2f ms, first call %.2f ms\n", median(cpu), cpu.front());
}

// One booking in fifty moves to the void register as a deletion leaves it;
// the last three rooms are occupied with no booking holding them.
void add_voids_and_stuck_rooms(boost::json::object& document) {
  auto& bookings = document["bookings"].as_array();
  boost::json::array kept, voided;
  for (std::size_t i = 0; i < bookings.size(); ++i) {
    if (i % 50 != 7) {
      kept.push_back(std::move(bookings[i]));
      continue;
    }
    voided.push_back(boost::json::object{{"id", "v_bench_" + std::to_string(i)},
                                         {"bookingId", bookings[i].at("id")},
                                         {"deletedAt", "2024-01-01T10:00:00.000Z"},
                                         {"originalBooking", bookings[i]},
                                         {"deletedTransactionCount", 2}});
  }
  bookings = std::move(kept);
  document["voidedBookings"] = std::move(voided);
  auto& rooms = document["rooms"].as_array();
  for (std::size_t i = 0; i < 3 && i < rooms.size(); ++i)
    rooms[rooms.size() - 1 - i].as_object()["status"] = "occupied";
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  std::vector<int> years = {1, 5, 10};
  if (argc > 1) years = {std::atoi(argv[1])};
  const auto root = bench::use_fresh_profile("roomvale_history_bench");

  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");

  for (const int y : years) {
    auto generated = bench::generate_hotel_document(y);
    auto normalised = store::normalise(generated, {settings.factory_password, false}).document;
    add_voids_and_stuck_rooms(normalised);
    store::DocumentWriter(envelope).save(normalised, store::BackupMode::Forced);

    store::DataStore data(envelope, settings.factory_password);
    data.reload();
    store::AuditLogger audit(data);
    access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                    settings.default_security_passkey);
    passkey.set_lock_enabled(false);
    bridge::Registry registry;
    registry.set_permission_gate([](const std::string&) { return true; });
    frontoffice::add_history_commands(registry,
                                      {[&]() -> store::DataStore& { return data; },
                                       [&]() -> store::AuditLogger& { return audit; },
                                       [&]() -> access::SecurityPasskey& { return passkey; }});

    const auto& doc = data.document();
    std::printf("== %d year(s): %zu bookings, %zu transactions, %zu void records\n", y,
                doc.at("bookings").as_array().size(), doc.at("transactions").as_array().size(),
                doc.at("voidedBookings").as_array().size());
    // As the command line answers: the result moves into its envelope,
    // which is written as text.
    const auto call = [&](const char* name, const boost::json::object& args) {
      auto answer = registry.call(name, args, bridge::kCli);
      if (!answer.ok) std::fprintf(stderr, "%s: %s\n", name, answer.error.c_str());
      const auto text = roomvale::json::to_text(std::move(answer).envelope());
      g_sink = g_sink + text.size();
      return text;
    };
    const auto run = [&](const std::string& label, const char* name, boost::json::object args,
                         int runs) { measure(label, runs, [&](int) { call(name, args); }); };
    run("history_list (all)", "history_list", {{"range", "all"}}, 15);
    bench::print_parts(registry, "history_list", {{"range", "all"}}, 15);
    run("history_list (search \"sharma\")", "history_list",
        {{"range", "all"}, {"search", "sharma"}}, 15);
    run("history_list (month)", "history_list", {{"range", "month"}}, 15);
    run("history_report (all)", "history_report", {{"range", "all"}}, 5);
    run("booking_repair_audit", "booking_repair_audit", {}, 15);

    // ROOMVALE_BENCH_READS_ONLY=1 leaves out the writes (profiling the reads).
    if (std::getenv("ROOMVALE_BENCH_READS_ONLY") != nullptr) continue;

    // A plain save rewriting the keys a deletion rewrites, unchanged.
    measure("plain save (bookings + transactions)", 7, [&](int) {
      data.batch_update(boost::json::object{{"bookings", data.document().at("bookings")},
                                            {"transactions", data.document().at("transactions")}});
    });

    // Delete a checked-out booking and restore it, seven times.
    std::vector<std::string> ids;
    for (const auto& b : data.document().at("bookings").as_array()) {
      if (b.at("status") == "checked-out") ids.emplace_back(b.at("id").as_string());
      if (ids.size() == 7) break;
    }
    std::vector<std::string> voids;
    measure("booking_delete", 7, [&](int i) {
      const auto answer = boost::json::parse(call("booking_delete", {{"id", ids[i]}}));
      voids.emplace_back(answer.at("result").at("voidId").as_string());
    });
    measure("voided_booking_restore", 7, [&](int i) {
      call("voided_booking_restore", {{"id", voids[i]}});
    });
  }
  fs::remove_all(root);
  return 0;
}
