// Timing of the Reception grid, the guest directory and the availability
// chart through the command
// registry (argument check, command, answer JSON) on generated 1, 5 and
// 10-year hotels whose latest bookings are checked in and one room is left
// occupied without a booking. Prints figures; not a test.
#include <unistd.h>

#include <algorithm>
#include <boost/json/serialize.hpp>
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
#include "core/app/allocator_settings.hpp"
#include "core/bridge/registry.hpp"
#include "core/common/clock.hpp"
#include "core/frontoffice/frontoffice_commands.hpp"
#include "core/store/audit_logger.hpp"
#include "core/store/data_store.hpp"
#include "core/store/document_saver.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/prefs_store.hpp"
#include "core/store/records/document.hpp"

namespace fs = std::filesystem;
namespace json = boost::json;
using namespace roomvale;
using roomvale::bench::median;
using roomvale::bench::print_case;
using roomvale::bench::timed;

namespace {

// Takes in the size of each serialised answer, so the compiler cannot drop the timed work as
// unused.
volatile std::size_t g_sink = 0;

// The latest bookings hold their rooms as checked-in stays; the last room
// is occupied with no booking holding it (an interrupted check-out).
void occupy(json::object& document) {
  // Needs at least one room, as rooms.size() - 1 is unsigned and back() requires an element. With
  // 30 rooms and thousands of bookings, held is 29: rooms 0 to 28 get a stay and room 29 is the
  // one left without. With fewer bookings than that, the rooms in between keep the status they
  // had.
  auto& rooms = document["rooms"].as_array();
  auto& bookings = document["bookings"].as_array();
  const std::size_t held = std::min<std::size_t>(rooms.size() - 1, bookings.size());
  for (std::size_t i = 0; i < held; ++i) {
    // Counts back from the end of the list, so the last booking takes rooms[0], the one before it
    // rooms[1], and so on. The room list is replaced, leaving each of these stays with exactly one
    // room.
    auto& booking = bookings[bookings.size() - 1 - i].as_object();
    booking["status"] = "checked-in";
    booking["roomIds"] = json::array{rooms[i].at("id")};
    rooms[i].as_object()["status"] = "occupied";
  }
  rooms.back().as_object()["status"] = "occupied";
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  std::vector<int> years = {1, 5, 10};
  // An argument replaces the whole list: "5" times the 5-year hotel alone. atoi turns text that is
  // not a number into 0.
  if (argc > 1) years = {std::atoi(argv[1])};
  const auto root = bench::use_fresh_profile("roomvale_frontoffice_bench");

  const auto settings = store::default_installation_settings();
  // Shared by the writer and the data store, so the store opens the file with the same pass phrase
  // and salt it was sealed with.
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");

  for (const int y : years) {
    auto generated = bench::generate_hotel_document(y);
    auto normalised = store::normalise(generated, {settings.factory_password, false}).document;
    // Applied to the normalised document, immediately before the save, so the occupied rooms are
    // part of what the data store loads below.
    occupy(normalised);
    store::DocumentWriter(envelope).save(normalised, store::BackupMode::Forced);

    store::DataStore data(envelope, settings.factory_password);
    data.reload();
    store::AuditLogger audit(data);
    access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                    settings.default_security_passkey);
    // Declared after data, audit and passkey, and so destroyed before them. The commands reach
    // those three through lambdas that capture by reference, so they must outlive the registry.
    bridge::Registry registry;
    // Lets every command through, so no user has to sign in for the benchmark.
    registry.set_permission_gate([](const std::string&) { return true; });
    frontoffice::add_frontoffice_commands(registry,
                                          {[&]() -> store::DataStore& { return data; },
                                           [&]() -> store::AuditLogger& { return audit; },
                                           [&]() -> access::SecurityPasskey& { return passkey; }});

    const auto& doc = data.document();
    std::printf("== %d year(s): %zu rooms, %zu bookings, %zu customers\n", y,
                doc.at("rooms").as_array().size(), doc.at("bookings").as_array().size(),
                doc.at("customers").as_array().size());
    // Times the registry call together with turning its answer into JSON text. A failed call is
    // reported on stderr but still timed, so a figure counts only if no such message came with it.
    const auto run = [&](const std::string& label, const char* name, json::object args) {
      const auto values = timed(15, [&](int) {
        const auto answer = registry.call(name, args, bridge::kCli);
        if (!answer.ok) std::fprintf(stderr, "%s: %s\n", name, answer.error.c_str());
        g_sink = g_sink + json::serialize(answer.envelope()).size();
      });
      print_case(label, values);
    };
    // An untimed call that supplies a real guest id for the detail case. Unlike a failure inside
    // run, one here ends the program, because that case would have no id to ask for.
    const auto guests = registry.call("guests_list", json::object(), bridge::kCli);
    if (!guests.ok) {
      std::fprintf(stderr, "guests_list: %s\n", guests.error.c_str());
      return 1;
    }
    // Takes the first guest in the list's default order; at(0) throws if the list is empty.
    const std::string busiest = std::string(guests.result.at("guests").at(0).at("id").as_string());
    run("reception_grid", "reception_grid", {});
    run("reception_grid (occupied, search \"1\")", "reception_grid",
        {{"status", "occupied"}, {"search", "1"}});
    run("guests_list", "guests_list", {});
    run("guests_list (search \"sharma\")", "guests_list", {{"search", "sharma"}});
    run("guests_list (name_asc)", "guests_list", {{"sort", "name_asc"}});
    run("guest_detail (most visits)", "guest_detail", {{"id", busiest}});
    run("availability_chart (14 days from today)", "availability_chart",
        {{"from", Clock::local_date(Clock::now_ms())}});
  }
  // The same profile serves every year, so it can go only after the loop.
  fs::remove_all(root);
  return 0;
}
