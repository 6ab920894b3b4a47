#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>

// The void register worked through: open gaps are restored (booking, guest
// and postings back as settled) or closed with a manual stub.
namespace roomvale::frontoffice {

// {openCount, resolvedCount, total, open, resolved}; each record as stored
// plus its worded `line` and `bill`.
boost::json::object voided_bookings_list(const boost::json::object& document);

struct VoidResolution {
  boost::json::object set;          // the keys one write commits
  boost::json::object record;       // the resolved void record
  boost::json::array transactions;  // restore: the postings written
  std::string booking_id;
  std::string guest_name;  // restore: the customer copy's name, "" without one
};

// Refused (invalid) with "Void record not found", "This gap is already
// resolved", "A booking with this ID already exists — cannot restore over it.".
VoidResolution restore_voided_booking(const boost::json::object& document, const std::string& id,
                                      std::int64_t now_ms);

struct StubForm {
  std::string guest_name;
  std::string amount;  // as typed; "" = none
  std::string note;
};

// Also refuses a blank label and note, and an amount that is not a number.
VoidResolution stub_voided_booking(const boost::json::object& document, const std::string& id,
                                   const StubForm& form, std::int64_t now_ms);

}  // namespace roomvale::frontoffice
