#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/frontoffice/stays/stay_indexes.hpp"

// What a checked-in stay comes to at check-out: the folio the terminal
// shows, priced from today's catalogue, and the settlement the clerk fills
// in. No tax is added to rooms or add-ons.
namespace roomvale::frontoffice {

// The methods a stay may be settled by; `Credit` is Pay Later.
inline constexpr const char* kPayLater = "Credit";

struct Settlement {
  std::string booking_id;
  std::string check_out_date;  // yyyy-MM-dd, local
  std::string check_out_time;  // HH:mm
  double discount = 0;
  std::string discount_reason;  // trimmed
  std::string narration;        // trimmed
  std::string payment_mode = "Cash";
  std::vector<std::string> tab_ids;
};

// A command's arguments as a settlement. Refused (invalid): a discount that
// is not a number of at least 0, a method other than Cash, Online, Bank or
// Credit, `tabIds` that is not a list of texts.
Settlement read_settlement(const boost::json::object& args);

// The booking being checked out, found in `document` (through `bookings`,
// the bookings by id, when the caller keeps them). Refused (invalid):
// "Booking not found"; "Booking {id} is not checked in".
const boost::json::object& checked_in_booking(const boost::json::object& document,
                                              const std::string& booking_id,
                                              const IdPositions* bookings = nullptr);

struct OpenTab {
  std::string id, reference;
  double item_count = 0;
  double balance = 0;
};

struct Folio {
  std::string reference;  // the normalised id
  std::int64_t check_out_ms = 0;
  StayCharges charges;  // with services; nights as counted at check-out
  double room_total = 0, addons_total = 0, advance = 0, discount = 0;
  std::vector<OpenTab> open_tabs;    // the booking's open tabs, stored order
  std::vector<OpenTab> chosen_tabs;  // the chosen ones still open
  double tabs_total = 0;

  double nights() const { return charges.nights; }
  double subtotal() const { return room_total + addons_total; }
  double total() const;
  double net_payable() const { return total() + tabs_total; }
};

// The folio of `booking` with the chosen check-out (now when the date and
// time form no instant), discount and tabs. A chosen tab that is no order
// of this booking is refused (invalid); one no longer open is left out.
// `orders` indexes the document's restaurant orders when the caller keeps
// one; without it the orders are searched.
Folio checkout_folio(const boost::json::object& document, const boost::json::object& booking,
                     const Settlement& settlement, std::int64_t now_ms,
                     const OrderIndex* orders = nullptr);

// The chosen check-out instant; nullopt when the date and time form none.
std::optional<std::int64_t> chosen_check_out(const Settlement& settlement);

// {reference, nights, roomTotal, addonsTotal, subtotal, advance, discount,
// total, tabsTotal, netPayable, netLabel, openTabs: [{id, reference,
// itemCount, balance}], tabsSettled, totalReceived}
boost::json::object folio_json(const Folio& folio);

// The chosen tabs the settlement collects: [{reference, amount}]. With them
// the guest pays "Total received" = the folio's total + their amounts.
boost::json::array settled_tabs_json(const Folio& folio);

// The checked-in bookings: [{bookingId, reference, guestName, rooms}].
// `checked_in` are the positions of the checked-in bookings when the
// caller keeps them.
boost::json::array checked_in_list(const boost::json::object& document, std::int64_t now_ms,
                                   const IdPositions* customers = nullptr,
                                   const std::vector<std::size_t>* checked_in = nullptr);

// The guest's name ("" without a guest record) and phone.
struct GuestOfBooking {
  const boost::json::object* record = nullptr;
  std::string name, phone, email;
};
// `customers` are the customers by id when the caller keeps them.
GuestOfBooking guest_of(const boost::json::object& document, const boost::json::object& booking,
                        const IdPositions* customers = nullptr);

}  // namespace roomvale::frontoffice
