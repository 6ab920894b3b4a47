#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <string_view>

// `VoidedBooking` records: the void register, one per deleted booking,
// newest first.
namespace roomvale::store {

namespace voided_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kBookingId = "bookingId";
inline constexpr std::string_view kDeletedAt = "deletedAt";
inline constexpr std::string_view kOriginalBooking = "originalBooking";
inline constexpr std::string_view kOriginalCustomer = "originalCustomer";
inline constexpr std::string_view kDeletedTransactionCount = "deletedTransactionCount";
inline constexpr std::string_view kResolved = "resolved";
inline constexpr std::string_view kResolvedAction = "resolvedAction";
inline constexpr std::string_view kResolvedAt = "resolvedAt";
inline constexpr std::string_view kManualStub = "manualStub";
}  // namespace voided_field

// "v_" + milliseconds + "_" + 6 random base-36 characters.
std::string voided_booking_id(std::int64_t now_ms);

// The open void record of `booking`, deleted at `now_ms` together with
// `removed_postings` of its ledger transactions; `customer` (null when the
// guest record is gone) is copied as it was.
boost::json::object make_voided_booking(const boost::json::object& booking,
                                        const boost::json::object* customer,
                                        std::size_t removed_postings, std::int64_t now_ms);

}  // namespace roomvale::store
