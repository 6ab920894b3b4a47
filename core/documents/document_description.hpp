#pragma once
#include <boost/json/value.hpp>
#include <optional>
#include <string>
#include <vector>

// What a producing screen hands the document template: one paper's content,
// before any layout or print configuration is applied. Never stored.
namespace roomvale::documents {

// `invoice`, `advance`, `food_order`, `tab_statement`, `kot`; anything
// else prints as `registration`.
namespace document_type {
inline constexpr const char* kInvoice = "invoice";
inline constexpr const char* kAdvance = "advance";
inline constexpr const char* kFoodOrder = "food_order";
inline constexpr const char* kTabStatement = "tab_statement";
inline constexpr const char* kKot = "kot";
inline constexpr const char* kRegistration = "registration";
}  // namespace document_type

struct CostLine {
  std::string label;
  std::optional<std::string> sub_label;
  double amount = 0;
  bool is_discount = false;
  bool is_adjustment = false;
};

// A restaurant bill collected in the same settlement as the stay.
struct SettledBill {
  std::string reference;
  double amount = 0;
};

struct Customer {
  std::string name;
  std::string phone;
  std::optional<std::string> address;
  std::optional<std::string> id_proof;
};

struct Members {
  double males = 0;
  double females = 0;
  double children = 0;
};

struct Stay {
  std::vector<std::string> rooms;  // room numbers
  std::optional<std::string> arrival, arrival_time, checkout, checkout_time;
  double nights = 0;
  std::optional<std::string> purpose, route, reference_by;
  std::optional<Members> members;
};

struct DocumentDescription {
  std::string type;
  std::string hotel_name = "Roomvale";
  std::string reference;
  std::string date;  // producers write dd MMMM yyyy
  std::optional<Customer> customer;
  Stay stay;
  std::vector<CostLine> costs;
  double total = 0;  // negative when the hotel owes the guest
  // Printed after the total, with "Total received" (total + these bills).
  std::vector<SettledBill> settled_bills;
  std::optional<std::string> payment_mode;
  std::optional<std::string> narration;
  std::optional<std::string> receptionist_name;
};

// Reads a description as the views send it: an object whose `type` is a
// text; without one (absent, null or empty) it is a registration. Optional
// parts that are absent, null or empty texts are left out; numbers that are
// absent or null count as 0. A value of the wrong JSON type is refused with
// "Invalid document description: …" (invalid) naming it.
DocumentDescription description_from(const boost::json::value& value);

}  // namespace roomvale::documents
