#pragma once
#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The document's rooms, room types, add-ons and services by id, built once
// for a pass over many bookings. Like a search of the list, a repeated id
// finds its first record. Points into the document: use it while the
// document is unchanged.
class CatalogueIndex {
 public:
  explicit CatalogueIndex(const boost::json::object& document);

  const boost::json::object* room(std::string_view id) const { return find(rooms_, id); }
  const boost::json::object* room_type(std::string_view id) const { return find(types_, id); }
  const boost::json::object* addon(std::string_view id) const { return find(addons_, id); }
  const boost::json::object* service(std::string_view id) const { return find(services_, id); }

 private:
  using Index = std::unordered_map<std::string_view, const boost::json::object*>;
  static const boost::json::object* find(const Index& index, std::string_view id);
  Index rooms_, types_, addons_, services_;
};

// Room and add-on charges of `booking` priced from `document`'s catalogue;
// services too when `with_services` (the guest directory leaves them out).
// `nights` replaces the booking's own count (check-out counts to its chosen time).
StayCharges stay_charges(const boost::json::object& document, const boost::json::object& booking,
                         bool with_services, std::optional<double> nights = std::nullopt);
StayCharges stay_charges(const CatalogueIndex& catalogue, const boost::json::object& booking,
                         bool with_services, std::optional<double> nights = std::nullopt);

}  // namespace roomvale::frontoffice
