/*
 * Names the stored fields of a guest record and declares the lookup by phone. The texts are the
 * storage format: with a changed spelling, existing records would read as if they lacked the
 * field.
 */
#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <optional>
#include <string_view>

// `Customer` records: the guest directory.
namespace roomvale::store {

namespace customer_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kName = "name";
// Compared character by character in the lookup below, so "98765 43210" and "9876543210" are
// different phones.
inline constexpr std::string_view kPhone = "phone";
inline constexpr std::string_view kEmail = "email";
inline constexpr std::string_view kIdProofType = "idProofType";
inline constexpr std::string_view kIdProofNo = "idProofNo";
inline constexpr std::string_view kIdProofImage = "idProofImage";
inline constexpr std::string_view kAddress = "address";
inline constexpr std::string_view kPincode = "pincode";
inline constexpr std::string_view kVehicleNo = "vehicleNo";
}  // namespace customer_field

// The first customer whose stored phone equals `phone` exactly.
std::optional<std::size_t> first_customer_with_phone(const boost::json::array& customers,
                                                     std::string_view phone);

}  // namespace roomvale::store
