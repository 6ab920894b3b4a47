#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <string_view>

// `PrintConfig`: the paper format and the texts and blocks of the printed
// documents, as the admin console's "Printing" tab sets them.
namespace roomvale::store {

namespace print_config_field {
inline constexpr std::string_view kFormat = "format";
inline constexpr std::string_view kHeaderTitle = "headerTitle";
inline constexpr std::string_view kSubHeader = "subHeader";
inline constexpr std::string_view kFooterText = "footerText";
inline constexpr std::string_view kShowGuestDetails = "showGuestDetails";
inline constexpr std::string_view kShowRoomDetails = "showRoomDetails";
inline constexpr std::string_view kShowLogistics = "showLogistics";
inline constexpr std::string_view kShowFinanceDetails = "showFinanceDetails";
}  // namespace print_config_field

// The two paper formats: A4 portrait and half A4 (A5 landscape).
inline constexpr std::string_view kFormatA4 = "a4";
inline constexpr std::string_view kFormatHalfA4 = "half_a4";

bool is_paper_format(std::string_view text);

struct PrintConfig {
  std::string format{kFormatA4};
  std::string header_title;
  std::string sub_header;
  std::string footer_text;
  bool show_guest_details = true;
  bool show_room_details = true;
  bool show_logistics = true;  // A4 only: the guest and room row at all
  bool show_finance_details = true;
};

// The record when `value` is an object holding all eight fields with their
// types (texts, and true/false for the flags) and a known paper format;
// nullopt otherwise. Other members are ignored.
std::optional<PrintConfig> print_config_from(const boost::json::value& value);

// The stored form: exactly the eight fields.
boost::json::object print_config_record(const PrintConfig& config);

}  // namespace roomvale::store
