#pragma once
#include <boost/json/object.hpp>
#include <cstdint>
#include <string_view>

// `FinancialYear` records: accounting periods, one of them current.
namespace roomvale::store {

namespace financial_year_field {
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kLabel = "label";
inline constexpr std::string_view kStartDate = "startDate";
inline constexpr std::string_view kEndDate = "endDate";
inline constexpr std::string_view kIsCurrent = "isCurrent";
}  // namespace financial_year_field

// The current Indian financial year (1 April to 31 March) of the local date
// at `now_ms`, marked current: on 15 Feb 2026 "fy_2025", "2025-26".
boost::json::object default_financial_year(std::int64_t now_ms);

}  // namespace roomvale::store
