/*
 * Translates print settings between their stored JSON object and the typed struct. Reading fills a
 * local config field by field and hands it out only after the last check, so callers get a
 * complete config or none. Writing uses the same key constants, so a config with a known paper
 * format survives the round trip.
 */
#include "core/store/records/print_config.hpp"

namespace roomvale::store {

namespace json = boost::json;

// Exact, case-sensitive match: "a4" passes, "A4" does not.
bool is_paper_format(std::string_view text) { return text == kFormatA4 || text == kFormatHalfA4; }

std::optional<PrintConfig> print_config_from(const json::value& value) {
  using namespace print_config_field;
  // get_object does not check the kind itself, so this test has to come first.
  if (!value.is_object()) return std::nullopt;
  const auto& record = value.get_object();
  const auto text = [&](std::string_view key, std::string& out) {
    const auto* member = record.if_contains(key);
    if (member == nullptr || !member->is_string()) return false;
    out = std::string(member->get_string());
    return true;
  };
  const auto flag = [&](std::string_view key, bool& out) {
    const auto* member = record.if_contains(key);
    if (member == nullptr || !member->is_bool()) return false;
    out = member->get_bool();
    return true;
  };
  PrintConfig config;
  // The chain stops at the first missing or mistyped field. No conversion is tried: a flag stored
  // as 1 instead of true rejects the whole record.
  const bool complete = text(kFormat, config.format) && text(kHeaderTitle, config.header_title) &&
                        text(kSubHeader, config.sub_header) &&
                        text(kFooterText, config.footer_text) &&
                        flag(kShowGuestDetails, config.show_guest_details) &&
                        flag(kShowRoomDetails, config.show_room_details) &&
                        flag(kShowLogistics, config.show_logistics) &&
                        flag(kShowFinanceDetails, config.show_finance_details);
  if (!complete || !is_paper_format(config.format)) return std::nullopt;
  return config;
}

json::object print_config_record(const PrintConfig& config) {
  using namespace print_config_field;
  return {{kFormat, config.format},
          {kHeaderTitle, config.header_title},
          {kSubHeader, config.sub_header},
          {kFooterText, config.footer_text},
          {kShowGuestDetails, config.show_guest_details},
          {kShowRoomDetails, config.show_room_details},
          {kShowLogistics, config.show_logistics},
          {kShowFinanceDetails, config.show_finance_details}};
}

}  // namespace roomvale::store
