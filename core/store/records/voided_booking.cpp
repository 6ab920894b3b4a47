/*
 * Builds the record that outlives a deleted booking, with full copies of the booking and guest so
 * that it does not depend on the originals.
 */
#include "core/store/records/voided_booking.hpp"

#include "core/common/clock.hpp"
#include "core/store/audit_entry.hpp"
#include "core/store/records/json_fields.hpp"

namespace roomvale::store {

std::string voided_booking_id(std::int64_t now_ms) {
  // The random tail tells apart ids made in the same millisecond.
  return "v_" + std::to_string(now_ms) + "_" + random_base36(6);
}

boost::json::object make_voided_booking(const boost::json::object& booking,
                                        const boost::json::object* customer,
                                        std::size_t removed_postings, std::int64_t now_ms) {
  boost::json::object record;
  record[voided_field::kId] = voided_booking_id(now_ms);
  record[voided_field::kBookingId] = record_id(booking);
  record[voided_field::kDeletedAt] = Clock::iso_utc(now_ms);
  record[voided_field::kOriginalBooking] = booking;
  // Without a customer the key is left out, not stored as null.
  if (customer != nullptr) record[voided_field::kOriginalCustomer] = *customer;
  // Cast so that the JSON value is of the signed integer kind.
  record[voided_field::kDeletedTransactionCount] = static_cast<std::int64_t>(removed_postings);
  return record;
}

}  // namespace roomvale::store
