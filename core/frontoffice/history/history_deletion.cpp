/*
 * Works out a booking deletion without changing the document. It edits copies of the lists and
 * hands the replacements back in `set`, so the caller can store them in one write. Rooms and
 * transactions appear there only when the deletion affects them, while bookings and the void
 * register are in every result.
 */
#include "core/frontoffice/history/history_deletion.hpp"

#include <boost/json/array.hpp>

#include "core/common/refuse.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/records/transaction.hpp"
#include "core/store/records/voided_booking.hpp"

namespace roomvale::frontoffice {

namespace json = boost::json;
using namespace store;

BookingDeletion delete_booking(const json::object& document, const std::string& id,
                               std::int64_t now_ms) {
  json::array bookings = record_list(document, key::kBookings);
  const auto index = record_index(bookings, id);
  if (!index) refuse("Booking not found");
  // Copied before the erase, which destroys the list entry; the status, rooms and guest id are
  // still read from it below.
  const json::object booking = bookings[*index].as_object();
  bookings.erase(bookings.begin() + static_cast<std::ptrdiff_t>(*index));

  BookingDeletion deletion;
  deletion.status = text_or_empty(booking, booking_field::kStatus);
  // Only a checked-in stay frees its rooms. With another status the rooms list stays out of `set`,
  // so a room since taken by someone else keeps its status.
  if (deletion.status == booking_status::kCheckedIn) {
    json::array rooms = record_list(document, key::kRooms);
    for (auto& entry : rooms) {
      auto* room = entry.if_object();
      if (room != nullptr && booking_lists_room(booking, record_id(*room)))
        (*room)[catalogue_field::kStatus] = room_status::kAvailable;
    }
    deletion.set[key::kRooms] = std::move(rooms);
  }

  json::array kept;
  for (const auto& entry : record_list(document, key::kTransactions)) {
    const auto* posting = entry.if_object();
    if (posting != nullptr && posting_booking_id(*posting) == id) {
      ++deletion.removed_transactions;
      continue;
    }
    kept.push_back(entry);
  }
  if (deletion.removed_transactions > 0) deletion.set[key::kTransactions] = std::move(kept);

  const auto* guest = find_record(record_list(document, key::kCustomers),
                                  text_or_empty(booking, booking_field::kCustomerId));
  if (guest != nullptr) deletion.guest_name = text_or_empty(*guest, customer_field::kName);
  // Built after the transactions loop because it stores the finished count of removed postings.
  auto record = make_voided_booking(booking, guest, deletion.removed_transactions, now_ms);
  // Read before the record is moved into the register.
  deletion.void_id = record_id(record);
  json::array voided = record_list(document, key::kVoidedBookings);
  voided.insert(voided.begin(), std::move(record));

  deletion.set[key::kBookings] = std::move(bookings);
  deletion.set[key::kVoidedBookings] = std::move(voided);
  return deletion;
}

}  // namespace roomvale::frontoffice
