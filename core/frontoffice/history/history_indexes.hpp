#pragma once
#include <array>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/frontoffice/stays/stay_charges.hpp"
#include "core/store/records/document_keys.hpp"

// What the History view and the repair audit read on every call, worked out
// once per change of the lists they come from. The command layer
// keeps them in a store::DerivedCache over the keys named here; the pure
// functions build them themselves when handed none. They hold positions and
// copies, never references into the document.
namespace roomvale::frontoffice {

// One checked-out booking as the History lists it.
struct HistoryStay {
  std::size_t booking = 0;           // position in the bookings list
  std::optional<std::size_t> guest;  // position in the customers list
  std::optional<std::int64_t> check_in, check_out;
  std::string id, guest_name, phone;  // guest fields "" without a guest
  std::string rooms;                  // numbers joined with ", "
  // Search texts: lower case (ASCII); the rooms joined with "," instead.
  std::string id_folded, name_folded, rooms_folded;
  boost::json::object row;  // the list row
};

struct HistoryStays {
  std::vector<HistoryStay> stays;  // newest check-out first, unreadable check-outs last
};

inline constexpr std::array<std::string_view, 3> kHistoryStayKeys{
    store::key::kBookings, store::key::kCustomers, store::key::kRooms};
HistoryStays history_stays(const boost::json::object& document);

// The "Booking History Report" row of `stay`, worded from `document` (the
// one the stays were built from) and its catalogue.
boost::json::object history_report_row(const boost::json::object& document,
                                       const CatalogueIndex& catalogue, const HistoryStay& stay);

// Ids of the bookings that have a check-out balance posting.
struct CheckoutBalanceIndex {
  std::unordered_set<std::string> booking_ids;
};

inline constexpr std::array<std::string_view, 1> kCheckoutBalanceKeys{store::key::kTransactions};
CheckoutBalanceIndex checkout_balance_index(const boost::json::object& document);

}  // namespace roomvale::frontoffice
