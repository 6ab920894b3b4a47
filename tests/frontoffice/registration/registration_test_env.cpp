/*
 * Prepares a store with a fixed clock and known records, and gives tests short ways to save a
 * registration and look at what it left behind. A test takes the ready-made form, changes the
 * fields it cares about and sends it through one of the two save helpers, which call the same
 * command but differ in how they treat a refusal. The lookup helpers then read the stored lists
 * rather than the command's answer. All of this relies on the set-up having run, because commands,
 * clock, records and booking counter are put in place there.
 */
#include "tests/frontoffice/registration/registration_test_env.hpp"

#include "core/common/clock.hpp"
#include "core/frontoffice/registration/registration_commands.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/transaction.hpp"

namespace roomvale::frontoffice::testing {

namespace json = boost::json;

void RegistrationTest::SetUp() {
  // Runs first because the steps below use the registry and the store inherited from the base
  // fixture.
  FrontOfficeTest::SetUp();
  set_env("TZ", "Asia/Kolkata");  // local days differ from UTC days here
  // The zone has to be set before this conversion: 10:00 in India is 04:30 UTC, and another zone
  // would give another instant.
  set_now(Clock::from_local({2026, 3, 14, 10, 0, 0, 0}));
  // The commands receive functions, not references, so each object is looked up when a command
  // asks for it. The functions capture this fixture, which must outlive their use.
  add_registration_commands(registry_,
                            {[this]() -> store::DataStore& { return *store_; },
                             [this]() -> store::AuditLogger& { return *audit_; },
                             [this]() -> access::SecurityPasskey& { return *passkey_; }},
                            [this]() -> const access::SignInService& { return *sign_in_; });
  // Two rooms are available and r3 is occupied. Only a1 points to a stock item, whose 10 packs all
  // lie in gd_main, so the stock total and the godown figure agree.
  seed({{"roomTypes", json::array{{{"id", "t1"}, {"name", "Deluxe"}, {"price", 2000}},
                                  {{"id", "t2"}, {"name", "Suite"}, {"price", 3500}}}},
        {"rooms", json::array{room("r1", "101", "1st Floor", "t1", "available"),
                              room("r2", "102", "1st Floor", "t2", "available"),
                              room("r3", "103", "1st Floor", "t1", "occupied")}},
        {"addons",
         json::array{{{"id", "a1"},
                      {"name", "Breakfast"},
                      {"category", "F&B"},
                      {"price", 250},
                      {"inventoryItemId", "i1"}},
                     {{"id", "a2"}, {"name", "Extra Bed"}, {"category", "Room"}, {"price", 500}}}},
        {"inventory", json::array{{{"id", "i1"},
                                   {"name", "Cereal"},
                                   {"unit", "pack"},
                                   {"currentStock", 10},
                                   {"godownStock", {{"gd_main", 10}}},
                                   {"lastPrice", 40.5},
                                   {"ledgerId", "l_cereal"}}}},
        {"customers", json::array{customer("c1", "Asha Rao", "9876543210")}}});
  // The next booking number drawn is therefore 42.
  store_->set_booking_counter(41);
}

// Values look as typed: spaces around the name and inside the phone, null for number fields left
// empty. Each call builds a new object, so a test may change its own freely. The stay lasts 45
// hours, which makes two nights.
json::object RegistrationTest::form() {
  return {{"bookingId", nullptr},
          {"mode", "Direct"},
          {"roomIds", json::array{"r1"}},
          {"guest",
           {{"id", nullptr},
            {"name", " Ravi "},
            {"phone", "91234 56789"},
            {"email", ""},
            {"idProofType", "Aadhaar"},
            {"idProofNo", ""},
            {"idProofImage", ""},
            {"address", ""},
            {"pincode", ""},
            {"vehicleNo", ""}}},
          {"arrivalDate", "2026-03-14"},
          {"checkOutDate", "2026-03-16"},
          {"arrivalTime", "14:00"},
          {"checkOutTime", "11:00"},
          {"advancePayment", nullptr},
          {"paymentMode", "Cash"},
          {"members", {{"males", 1}, {"females", nullptr}, {"children", 0}}},
          {"comingFrom", ""},
          {"goingTo", ""},
          {"purposeOfVisit", ""},
          {"referenceBy", ""},
          {"addons", json::object{}},
          {"discount", nullptr},
          {"discountReason", ""},
          {"narration", ""}};
}

// Returns the whole answer, error included, for tests that expect a refusal.
bridge::Answer RegistrationTest::try_save(const json::object& form,
                                          const std::optional<std::string>& passkey) {
  json::object args{{"form", form}};
  // Without a passkey the key is left out altogether, which is not the same request as one with an
  // empty passkey.
  if (passkey) args["passkey"] = *passkey;
  return call("registration_save", args);
}

// For saves that must succeed: it goes through ok and hands back the answer as an object.
json::object RegistrationTest::save(const json::object& form,
                                    const std::optional<std::string>& passkey) {
  json::object args{{"form", form}};
  if (passkey) args["passkey"] = *passkey;
  return ok("registration_save", args).as_object();
}

json::object RegistrationTest::stored_record(std::string_view key, std::string_view id) {
  for (const auto& entry : stored(key)) {
    if (store::record_id(entry.as_object()) == id) return entry.as_object();
  }
  // A fatal assertion cannot be used in a function that returns a value, so this records the
  // failure and carries on with an empty object.
  ADD_FAILURE() << "no record " << id << " in " << key;
  return {};
}

// For an unknown id the lookup records a failure, and at then throws on the empty object, so no
// made-up status is returned.
std::string RegistrationTest::room_status(std::string_view id) {
  return std::string(stored_record("rooms", id).at("status").as_string());
}

json::array RegistrationTest::postings_of(std::string_view booking_id) {
  json::array found;
  for (const auto& entry : stored("transactions")) {
    const auto id = store::posting_booking_id(entry.as_object());
    // A posting without a booking id is skipped; the id must be tested before it is read.
    if (id && *id == booking_id) found.push_back(entry);
  }
  return found;
}

}  // namespace roomvale::frontoffice::testing
