#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/frontoffice/registration/registration_form.hpp"

// What the form's stay comes to: its instants, nights and charges, priced
// from today's catalogue. No tax is added.
namespace roomvale::frontoffice {

struct StayInstants {
  std::int64_t arrival_ms = 0;
  std::int64_t check_out_ms = 0;
};

// The form's local dates and times as instants, a blank time counting as
// 12:00 on arrival and 11:00 at check-out. Refused (invalid) when a date is
// not a calendar day or a time not HH:mm: "Please enter a valid arrival
// date and time" / "… check-out date and time".
StayInstants form_instants(const RegistrationForm& form);

// max(1, ceil((check-out − arrival) in days)).
double form_nights(const StayInstants& stay);
// The advance receipt's count on the dates alone: max(1, round(days)).
double receipt_nights(std::int64_t arrival_ms, std::int64_t check_out_ms);

struct FormCharges {
  double nights = 1;
  double rooms = 0;     // Σ room type price × nights
  double addons = 0;    // Σ add-on price × quantity
  double services = 0;  // Σ the stored booking's services
  double advance = 0;
  double discount = 0;
  double total() const { return rooms + addons + services; }
  double balance() const { return total() - advance - discount; }
};

// `stored` is the booking being updated (its services count), or null.
// Refused (invalid): "Add-on not found" for an add-on the catalogue lacks.
FormCharges form_charges(const boost::json::object& document, const RegistrationForm& form,
                         const boost::json::object* stored);

// {nights, roomCharges, addonCharges, serviceCharges, total, advance,
// discount, balance}
boost::json::object quote_json(const FormCharges& charges);

}  // namespace roomvale::frontoffice
