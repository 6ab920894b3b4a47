#pragma once
#include <array>
#include <boost/json/object.hpp>
#include <string_view>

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
}  // namespace booking_field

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

}  // namespace roomvale::store
