#pragma once
#include <array>
#include <boost/json/object.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `Booking` records: one guest's stay or reservation.
namespace roomvale::store {

namespace booking_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kCustomerId = "customerId";
inline constexpr std::string_view kRoomIds = "roomIds";
inline constexpr std::string_view kStatus = "status";
inline constexpr std::string_view kAdvancePayment = "advancePayment";
inline constexpr std::string_view kAdvancePaymentMode = "advancePaymentMode";
inline constexpr std::string_view kPaymentMode = "paymentMode";
inline constexpr std::string_view kDiscount = "discount";
inline constexpr std::string_view kTotalBill = "totalBill";
inline constexpr std::string_view kCheckInDate = "checkInDate";
inline constexpr std::string_view kCheckInTime = "checkInTime";
inline constexpr std::string_view kCheckOutDate = "checkOutDate";
inline constexpr std::string_view kCheckOutTime = "checkOutTime";
inline constexpr std::string_view kMembers = "members";
inline constexpr std::string_view kAddons = "addons";
inline constexpr std::string_view kServices = "services";
inline constexpr std::string_view kBookingDate = "bookingDate";
inline constexpr std::string_view kPurposeOfVisit = "purposeOfVisit";
inline constexpr std::string_view kComingFrom = "comingFrom";
inline constexpr std::string_view kGoingTo = "goingTo";
inline constexpr std::string_view kReferenceBy = "referenceBy";
inline constexpr std::string_view kNarration = "narration";
inline constexpr std::string_view kDiscountReason = "discountReason";
// A reservation that holds no room yet: how many rooms of which type.
inline constexpr std::string_view kRoomTypeId = "roomTypeId";
inline constexpr std::string_view kRoomCount = "roomCount";
}  // namespace booking_field

namespace booking_status {
inline constexpr std::string_view kAdvance = "advance";
inline constexpr std::string_view kCheckedIn = "checked-in";
inline constexpr std::string_view kCheckedOut = "checked-out";
}  // namespace booking_status

// Entries of a booking's `addons` (`addonId`, `quantity`) and `services`
// (`serviceId`, `quantity`).
struct ExtraUse {
  std::string id;
  double quantity = 0;
};

// The rupee fields of a booking, kept in whole rupees.
inline constexpr std::array<std::string_view, 3> kBookingMoneyFields = {
    booking_field::kTotalBill, booking_field::kDiscount, booking_field::kAdvancePayment};

// A money field as a number: numbers, and texts that read as a number (older
// screens stored what was typed); 0 when missing or unreadable.
double booking_money(const boost::json::object& booking, std::string_view field);

// Rounds the money fields to whole rupees, halves upwards. A number or a
// numeric text that is not whole becomes the rounded number; whole numbers
// and texts that read as whole numbers stay as stored. Answers whether a
// field was replaced.
bool round_booking_money(boost::json::object& booking);

// The `roomIds` that are texts, in stored order.
std::vector<std::string> booking_room_ids(const boost::json::object& booking);
bool booking_lists_room(const boost::json::object& booking, std::string_view room_id);

// A date field as milliseconds since the epoch; nullopt when missing or
// unreadable.
std::optional<std::int64_t> booking_instant(const boost::json::object& booking,
                                            std::string_view field);

// A member count (`males`, `females`, `children`); 0 when missing.
double booking_members(const boost::json::object& booking, std::string_view who);

std::vector<ExtraUse> booking_addons(const boost::json::object& booking);
std::vector<ExtraUse> booking_services(const boost::json::object& booking);

// "05 Mar 2026", "05-03-2026" for the local date of a booking's date
// field; nullopt when the field is missing or unreadable.
std::optional<std::string> stay_short_date(const boost::json::object& booking,
                                           std::string_view field);
std::optional<std::string> stay_numeric_date(const boost::json::object& booking,
                                             std::string_view field);

}  // namespace roomvale::store
