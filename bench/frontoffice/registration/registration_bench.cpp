// Timing of the registration form's reads (form, quote, arrivals, guest
// suggestions) and of registration_save (a new stay with an advance and a
// stock-linked add-on; an update of a checked-out stay) against a
// db_batch_update rewriting the same keys, through the command registry on a
// generated hotel (10 years unless another count is given). Prints figures;
// not a test.
#include <boost/json/serialize.hpp>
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
#include "core/frontoffice/registration/registration_commands.hpp"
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

volatile std::size_t g_sink = 0;
constexpr const char* kAddonId = "a_bench_breakfast";

// A breakfast add-on drawing on the first stock item, so a save deducts stock.
void add_linked_addon(json::object& document) {
  const auto& item = document.at("inventory").as_array().at(0).as_object();
  document["addons"] = json::array{json::object{{"id", kAddonId},
                                                {"name", "Breakfast"},
                                                {"category", "F&B"},
                                                {"price", 250},
                                                {"inventoryItemId", item.at("id")}}};
}

// The keys a registration save commits, rewritten unchanged in one write.
// (The booking counter is drawn by the store itself and has no batch key.)
json::object same_keys(const json::object& document) {
  json::object values;
  for (const char* key :
       {"customers", "bookings", "rooms", "transactions", "inventory", "inventoryLogs"})
    values[key] = document.at(key);
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  roomvale::app::tune_allocator();
  const int years = argc > 1 ? std::atoi(argv[1]) : 10;
  const auto root = bench::use_fresh_profile("roomvale_registration_bench");

  const auto settings = store::default_installation_settings();
  auto envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");

  auto generated = bench::generate_hotel_document(years);
  auto normalised = store::normalise(generated, {settings.factory_password, false}).document;
  add_linked_addon(normalised);
  store::DocumentWriter(envelope).save(normalised, store::BackupMode::Forced);

  store::DataStore data(envelope, settings.factory_password);
  data.reload();
  store::AuditLogger audit(data);
  access::SecurityPasskey passkey(&store::PrefsStore::at_default_location,
                                  settings.default_security_passkey);
  passkey.set_lock_enabled(false);
  access::SignInService sign_in(data, &store::PrefsStore::at_default_location,
                                settings.factory_password);
  bridge::Registry registry;
  registry.set_permission_gate([](const std::string&) { return true; });
  frontoffice::add_registration_commands(
      registry,
      {[&]() -> store::DataStore& { return data; }, [&]() -> store::AuditLogger& { return audit; },
       [&]() -> access::SecurityPasskey& { return passkey; }},
      [&]() -> const access::SignInService& { return sign_in; });

  const auto& doc = data.document();
  std::printf("== %d year(s): %zu bookings, %zu customers, %zu transactions\n", years,
              doc.at("bookings").as_array().size(), doc.at("customers").as_array().size(),
              doc.at("transactions").as_array().size());
  const auto call = [&](const char* name, const json::object& args) {
    const auto answer = registry.call(name, args, bridge::kCli);
    if (!answer.ok) std::fprintf(stderr, "%s: %s\n", name, answer.error.c_str());
    g_sink = g_sink + json::serialize(answer.envelope()).size();
    return answer;
  };
  const auto run = [&](const std::string& label, const char* name, const json::object& args) {
    print_case(label, timed(15, [&](int) { call(name, args); }));
  };

  std::string checked_out;
  for (const auto& b : doc.at("bookings").as_array())
    if (b.at("status") == "checked-out") checked_out = b.at("id").as_string().c_str();

  const auto fresh = call("registration_form", {{"bookingId", nullptr}}).result.as_object();
  run("registration_form (new)", "registration_form", {{"bookingId", nullptr}});
  run("registration_form (checked-out stay)", "registration_form", {{"bookingId", checked_out}});
  auto form = fresh.at("form").as_object();
  form["guest"].as_object()["name"] = "Bench Guest";
  form["guest"].as_object()["phone"] = "9000012345";
  form["advancePayment"] = 1500;
  form["addons"] = json::object{{kAddonId, 1}};
  std::vector<std::string> free_rooms;
  for (const auto& room : fresh.at("rooms").as_array())
    free_rooms.emplace_back(room.at("id").as_string().c_str());
  form["roomIds"] = json::array{json::value(free_rooms.at(0))};
  run("registration_quote", "registration_quote", {{"form", form}});
  run("arrivals_list", "arrivals_list", {});
  std::printf("  (suggestions for \"sharma\": %zu, form rooms: %zu)\n",
              call("guest_suggestions", {{"text", "sharma"}}).result.as_array().size(),
              fresh.at("rooms").as_array().size());
  run("guest_suggestions (\"sharma\")", "guest_suggestions", {{"text", "sharma"}});
  // Each whole-document save takes seconds on a loaded machine: the reads
  // alone are enough while working on them.
  if (std::getenv("ROOMVALE_BENCH_READS_ONLY") != nullptr) {
    fs::remove_all(root);
    return 0;
  }

  // Five new stays, each in its own free room, against five plain writes.
  const int saves = std::min<int>(5, static_cast<int>(free_rooms.size()));
  const auto plain_new = timed(saves, [&](int) { data.batch_update(same_keys(doc)); });
  print_case("db_batch_update (keys of a new stay)", plain_new);
  const auto new_saves = timed(saves, [&](int i) {
    form["roomIds"] = json::array{json::value(free_rooms.at(i))};
    form["guest"].as_object()["phone"] = "90000" + std::to_string(12345 + i);
    call("registration_save", {{"form", form}});
  });
  print_case("registration_save (new, advance + linked add-on)", new_saves);
  std::printf("  ratio new save / plain write: %.2f\n", median(new_saves) / median(plain_new));

  // The same checked-out stay updated five times.
  auto stored = call("registration_form", {{"bookingId", checked_out}}).result.as_object();
  auto update = stored.at("form").as_object();
  const auto plain_update = timed(5, [&](int) { data.batch_update(same_keys(doc)); });
  print_case("db_batch_update (keys of an update)", plain_update);
  const auto update_saves = timed(5, [&](int i) {
    update["narration"] = "Bench update " + std::to_string(i);
    call("registration_save", {{"form", update}});
  });
  print_case("registration_save (update of a checked-out stay)", update_saves);
  std::printf("  ratio update / plain write: %.2f\n", median(update_saves) / median(plain_update));

  fs::remove_all(root);
  return 0;
}
