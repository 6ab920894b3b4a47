#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <vector>

// What a stay costs, computed once for every producer (check-out, the
// registration screen's receipt, the guest directory, reports). Each
// producer words its own lines from these figures.
namespace roomvale::frontoffice {

// Nights billed: max(1, ceil((checkOutDate − checkInDate) in days)). A
// missing or unreadable date bills one night rather than "NaN".
double stay_nights(const boost::json::object& booking);

struct RoomCharge {
  std::string number;
  std::string type_name;  // "" when the type is gone (priced at 0)
  double amount = 0;      // type price × nights
};

struct ExtraCharge {
  std::string name;  // "Unknown" when the add-on or service is gone
  double quantity = 0;
  double amount = 0;  // price × quantity
  bool known = true;  // false when the add-on or service is gone
};

struct StayCharges {
  double nights = 1;
  std::vector<RoomCharge> rooms;  // rooms no longer in the catalogue are left out
  std::vector<ExtraCharge> addons;
  std::vector<ExtraCharge> services;  // empty unless asked for

  double room_total() const;
  double addon_total() const;
  double service_total() const;
  double total() const { return room_total() + addon_total() + service_total(); }
};

// Room and add-on charges of `booking` priced from `document`'s catalogue;
// services too when `with_services` (the guest directory leaves them out).
StayCharges stay_charges(const boost::json::object& document, const boost::json::object& booking,
                         bool with_services);
// The same for a given count of nights (check-out counts its own).
StayCharges stay_charges(const boost::json::object& document, const boost::json::object& booking,
                         bool with_services, double nights);

}  // namespace roomvale::frontoffice
