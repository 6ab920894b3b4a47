#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <string>

#include "tests/frontoffice/frontoffice_test_env.hpp"

namespace roomvale::frontoffice::testing {

// The front-office fixture with the check-out commands and a small hotel:
// Deluxe (1500) room 101, Suite (3000) room 102, room 103 of a vanished
// type, Breakfast (250), Laundry (120.5), guest c1 "Asha Rao". Booking b1
// holds room 101 from 5 March 14:00 (India). "Now" is 7 March 15:00.
class CheckoutTest : public FrontOfficeTest {
 protected:
  void SetUp() override;

  // Stores a checked-in stay of c1 from 5 March 14:00 (replacing one of the
  // same id); `extra` fields are set on it as given.
  void seed_stay(const char* id, boost::json::array rooms, boost::json::object extra = {});
  // Stores an order of `booking_id` with one line, `balance` owed.
  void seed_tab(const char* id, const char* booking_id, double balance,
                const char* status = "open");

  // The settlement of b1 checked out 6 March 11:00 in cash, changed by `with`.
  static boost::json::object settlement(const boost::json::object& with = {});
  boost::json::object finalize(const boost::json::object& with = {});
  boost::json::object record_of(std::string_view key, std::string_view id);
  // Postings whose metadata names `booking_id`.
  boost::json::array postings_of(std::string_view booking_id);
  // The balance of a ledger over every stored posting.
  double ledger_net(std::string_view ledger_id);
};

}  // namespace roomvale::frontoffice::testing
