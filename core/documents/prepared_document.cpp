/*
 * Builds the JSON object the view draws from a description, a print configuration and optional
 * company details. effective_print_config settles which configuration applies; prepare_document
 * works out from a configuration which blocks are shown and fills in one fixed set of keys, with
 * null for most of what is left out, using the small helpers for the wording. Half A4 and A4 share
 * this path and differ by the `half` flag, which changes both the wording and the switches that
 * count. Nothing is kept between calls.
 */
#include "core/documents/prepared_document.hpp"

#include <boost/json/array.hpp>
#include <cmath>
#include <sstream>
#include <string>

#include "core/common/refuse.hpp"
#include "core/documents/amounts.hpp"
#include "core/store/records/money.hpp"

namespace roomvale::documents {
namespace {

namespace json = boost::json;

json::value text_or_null(const std::optional<std::string>& text) {
  return text ? json::value(*text) : json::value(nullptr);
}

// Counts as printed: 2 → "2", 2.5 → "2.5".
std::string count_text(double count) {
  std::ostringstream text;
  // Fifteen digits hide the rounding noise of doubles, so 0.1 + 0.2 prints as "0.3", and avoid the
  // exponent that the default six would give 1234567.
  text.precision(15);
  text << count;
  return text.str();
}

// "{n} {singular}" for exactly one, else "{n} {plural}".
std::string counted(double count, std::string_view singular, std::string_view plural) {
  // Singular only at exactly 1: a count of 0 gives "0 Nights" and 0.5 gives "0.5 Nights".
  return count_text(count) + ' ' + std::string(count == 1 ? singular : plural);
}

// Matches the type as sent; an unknown one falls through to the registration badge, in step with
// known_type. A type added to one of the two functions has to be added to the other.
const char* badge_of(std::string_view type, bool half) {
  namespace t = document_type;
  if (type == t::kInvoice) return "Tax Invoice";
  if (type == t::kAdvance) return "Advance Receipt";
  if (type == t::kFoodOrder) return "Food Bill";
  if (type == t::kTabStatement) return "Tab Statement";
  if (type == t::kKot) return "Kitchen Order Ticket";
  return half ? "Registration" : "Registration Receipt";
}

// Returns one of the constants rather than the argument, so the view stays valid after the
// description is gone.
std::string_view known_type(std::string_view type) {
  namespace t = document_type;
  for (const char* known : {t::kInvoice, t::kAdvance, t::kFoodOrder, t::kTabStatement, t::kKot}) {
    if (type == known) return known;
  }
  return t::kRegistration;
}

// The first non-empty name wins: the company's, then the configured header, then the description's
// hotel name, which is used even when empty.
std::string heading_of(const DocumentDescription& description, const store::PrintConfig& config,
                       const std::optional<store::CompanyDetails>& company) {
  if (company && !company->name.empty()) return company->name;
  if (!config.header_title.empty()) return config.header_title;
  return description.hotel_name;
}

// Without a company this is an empty list, not null; an empty address or phone is left out so that
// no blank line is drawn.
json::array company_lines(const std::optional<store::CompanyDetails>& company) {
  json::array lines;
  if (!company) return lines;
  for (const std::string* line : {&company->address, &company->phone}) {
    if (!line->empty()) lines.emplace_back(*line);
  }
  return lines;
}

json::value gstn_line(const std::optional<store::CompanyDetails>& company) {
  if (!company || company->gstn.empty()) return nullptr;
  return json::value("GSTN: " + company->gstn);
}

// "IN: 12 Dec 2026 (14:00)", the time only when one is given.
json::value dated_mark(std::string_view mark, const std::optional<std::string>& date,
                       const std::optional<std::string>& time) {
  // A time without a date is dropped, as it has nothing to stand beside.
  if (!date) return nullptr;
  std::string text = std::string(mark) + ": " + *date;
  if (time) text += " (" + *time + ")";
  return json::value(text);
}

// "1 Male + 2 Children"; null when nobody is counted.
json::value members_text(const std::optional<Members>& members) {
  if (!members) return nullptr;
  std::string text;
  const auto add = [&text](double count, std::string_view singular, std::string_view plural) {
    // Written as a negation so that NaN is skipped along with zero and negative counts; `count <=
    // 0` would let NaN through.
    if (!(count > 0)) return;
    if (!text.empty()) text += " + ";
    text += counted(count, singular, plural);
  };
  add(members->males, "Male", "Males");
  add(members->females, "Female", "Females");
  add(members->children, "Child", "Children");
  return text.empty() ? json::value(nullptr) : json::value(text);
}

std::string rooms_text(const std::vector<std::string>& rooms, bool half) {
  if (rooms.empty()) return half ? "To be assigned" : "Room: To be assigned";
  std::string text = "Room ";
  for (std::size_t i = 0; i < rooms.size(); ++i) text += (i > 0 ? ", " : "") + rooms[i];
  return text;
}

json::value guest_block(const std::optional<Customer>& customer) {
  if (!customer) return nullptr;
  return json::object{{"name", customer->name},
                      {"address", text_or_null(customer->address)},
                      {"phone", customer->phone},
                      {"idProof", text_or_null(customer->id_proof)}};
}

// "Less: " marks discounts and adjustments by label only; the amount is handed on with the sign it
// came with.
json::object cost_line(const CostLine& line) {
  const bool less = line.is_discount || line.is_adjustment;
  return {{"label", less ? "Less: " + line.label : line.label},
          {"subLabel", text_or_null(line.sub_label)},
          {"amount", format_rupees(line.amount)}};
}

json::object finance_block(const DocumentDescription& description, bool half) {
  json::array costs;
  for (const auto& line : description.costs) costs.emplace_back(cost_line(line));
  const double total = description.total;
  // A negative total wins over the layout: -500 is "Refund Due" on both papers, while 0 keeps the
  // paper's own label.
  const char* label = total < 0 ? "Refund Due" : half ? "Net Payable" : "Net Settlement";
  // The words are left out when the printed total is ₹0.
  const bool worded = std::isfinite(total) && store::round_rupees(std::fabs(total)) > 0;
  json::object block{
      {"costs", std::move(costs)},
      {"totalLabel", label},
      {"total", format_rupees(total)},
      {"amountInWords", worded ? json::value(amount_in_words(total)) : json::value(nullptr)},
      {"settledBills", nullptr},
      {"totalReceived", nullptr}};
  if (!description.settled_bills.empty()) {
    json::array bills;
    // Starts from the total, so a total of 1000 with bills of 200 and 300 gives 1500, and a refund
    // of -200 with a bill of 500 gives 300.
    double received = total;
    for (const auto& bill : description.settled_bills) {
      bills.push_back(
          json::object{{"reference", bill.reference}, {"amount", format_rupees(bill.amount)}});
      received += bill.amount;
    }
    block["settledBills"] = std::move(bills);
    block["totalReceived"] = format_rupees(received);
  }
  return block;
}

}  // namespace

// Does not check `format`; effective_print_config does that before calling.
store::PrintConfig builtin_print_config(std::string_view format) {
  store::PrintConfig config;
  config.format = std::string(format);
  config.header_title = "Premium Hospitality Audit";
  config.sub_header = "Official Hospitality Protocol";
  config.footer_text = "Powered by Roomvale";
  return config;
}

store::PrintConfig effective_print_config(const json::value& given,
                                          std::string_view default_format) {
  constexpr std::string_view kInvalid = "Invalid print configuration";
  // The default format counts only here: a given record brings its own format, and default_format
  // is then neither used nor checked.
  if (given.is_null()) {
    if (!store::is_paper_format(default_format)) refuse(kInvalid);
    return builtin_print_config(default_format);
  }
  const auto config = store::print_config_from(given);
  if (!config) refuse(kInvalid);
  return *config;
}

json::object prepare_document(const DocumentDescription& description,
                              const store::PrintConfig& config,
                              const std::optional<store::CompanyDetails>& company) {
  // Any format other than half A4 is laid out as A4.
  const bool half = config.format == store::kFormatHalfA4;
  const Stay& stay = description.stay;
  // On A4 the logistics switch takes the guest and room row away as a whole.
  const bool logistics = half || config.show_logistics;
  // On half A4 only the guest and room switches count for these two.
  const bool guest_shown = logistics && config.show_guest_details;
  const bool room_shown = logistics && config.show_room_details;
  // Half A4 lists the members in the left column whatever the room switch says.
  const bool members_shown = half || room_shown;

  json::object out;
  out["layout"] = half ? store::kFormatHalfA4 : store::kFormatA4;
  out["type"] = known_type(description.type);
  out["badge"] = badge_of(description.type, half);
  out["heading"] = heading_of(description, config, company);
  out["subHeader"] =
      !half && !config.sub_header.empty() ? json::value(config.sub_header) : json::value(nullptr);
  out["companyLines"] = company_lines(company);
  out["gstnLine"] = gstn_line(company);
  out["reference"] = description.reference;
  out["date"] = description.date;
  out["arrival"] = dated_mark("IN", stay.arrival, stay.arrival_time);
  out["checkout"] = dated_mark("OUT", stay.checkout, stay.checkout_time);
  // Set whatever the switches say, unlike nightsBooked below, which goes with the A4 room block.
  out["nights"] =
      half ? counted(stay.nights, "NIGHT", "NIGHTS") : counted(stay.nights, "Night", "Nights");
  out["guest"] = guest_shown ? guest_block(description.customer) : json::value(nullptr);
  out["rooms"] = room_shown ? json::value(rooms_text(stay.rooms, half)) : json::value(nullptr);
  out["nightsBooked"] = !half && room_shown
                            ? json::value(counted(stay.nights, "Night Booked", "Nights Booked"))
                            : json::value(nullptr);
  out["members"] = members_shown ? members_text(stay.members) : json::value(nullptr);
  out["purpose"] = text_or_null(stay.purpose);
  out["route"] = text_or_null(stay.route);
  // Only the A4 page has a place for it.
  out["referenceBy"] = half ? json::value(nullptr) : text_or_null(stay.reference_by);
  // Switching finance off also removes the settled bills and the total received, which live inside
  // this block; paymentMode below stays.
  out["finance"] = config.show_finance_details ? json::value(finance_block(description, half))
                                               : json::value(nullptr);
  out["paymentMode"] = text_or_null(description.payment_mode);
  out["narration"] = text_or_null(description.narration);
  out["preparedBy"] = description.receptionist_name
                          ? json::value("Prepared by: " + *description.receptionist_name)
                          : json::value(nullptr);
  out["footerText"] = config.footer_text;
  out["ticket"] = nullptr;  // only the kitchen's ticket has one
  return out;
}

}  // namespace roomvale::documents
