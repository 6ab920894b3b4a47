/*
 * Turns the JSON a screen sends into a DocumentDescription, or refuses it with a message naming
 * the offending value. description_from wraps the top object in a Fields reader and hands nested
 * readers to the builders for customer and stay, while costs_from makes one per line. Fields does
 * the type checks, and its path grows with each level so that a refusal deep inside still names
 * the full place. The readers only refer to the JSON, so it has to outlive them, while the result
 * owns copies of its texts.
 */
#include "core/documents/document_description.hpp"

#include <boost/json/object.hpp>
#include <sstream>

#include "core/common/command_error.hpp"
#include "core/common/refuse.hpp"

namespace roomvale::documents {
namespace {

namespace json = boost::json;

// Does not return, and the callers rely on that: text, for instance, goes on to get_string right
// after the check without an else.
[[noreturn]] void refuse_description(const std::string& what) {
  refuse("Invalid document description: " + what);
}

// The members of one object of the description; `path` names it in refusals
// ("stay", "costs[2]").
class Fields {
 public:
  // Keeps a reference to `object` but owns `path`; the reader is valid only as long as the JSON
  // value it was made from.
  Fields(const json::object& object, std::string path) : object_(object), path_(std::move(path)) {}

  // An empty text counts as absent, so a returned optional never holds an empty string and callers
  // need not test for it.
  std::optional<std::string> text(std::string_view key) const {
    const json::value* value = present(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) refuse_description(name(key) + " must be a text");
    if (value->get_string().empty()) return std::nullopt;
    return std::string(value->get_string());
  }

  std::string text_or_empty(std::string_view key) const { return text(key).value_or(""); }

  double number(std::string_view key) const {
    const json::value* value = present(key);
    if (value == nullptr) return 0;
    if (!value->is_number()) refuse_description(name(key) + " must be a number");
    return value->to_number<double>();
  }

  bool flag(std::string_view key) const {
    const json::value* value = present(key);
    if (value == nullptr) return false;
    if (!value->is_bool()) refuse_description(name(key) + " must be true or false");
    return value->get_bool();
  }

  // The nested reader carries the extended path: `members` read from `stay` reports its fields as
  // "stay.members.males".
  std::optional<Fields> object(std::string_view key) const {
    const json::value* value = present(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_object()) refuse_description(name(key) + " must be an object");
    return Fields(value->get_object(), name(key));
  }

  // Null stands for an absent list; otherwise the pointer leads into the JSON value, not to a
  // copy. The elements are unchecked here, which leaves their types to the caller.
  const json::array* list(std::string_view key) const {
    const json::value* value = present(key);
    if (value == nullptr) return nullptr;
    if (!value->is_array()) refuse_description(name(key) + " must be a list");
    return &value->get_array();
  }

  std::string name(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

 private:
  // Treats a missing key and an explicit null alike, which gives the readers above one rule for
  // optional parts.
  const json::value* present(std::string_view key) const {
    const json::value* value = object_.if_contains(key);
    return value == nullptr || value->is_null() ? nullptr : value;
  }

  const json::object& object_;
  std::string path_;
};

std::string item_name(const std::string& list, std::size_t index) {
  return list + "[" + std::to_string(index) + "]";
}

// Room numbers are texts; a number typed into an older record still prints.
std::string room_number(const json::value& value, const std::string& name) {
  if (value.is_string()) return std::string(value.get_string());
  if (!value.is_number()) refuse_description(name + " must be a text or a number");
  // Fifteen digits keep a long number whole: with the stream's default of six, 1234567 would print
  // as 1.23457e+06, while 101 prints as "101" either way.
  std::ostringstream text;
  text.precision(15);
  text << value.to_number<double>();
  return text.str();
}

Customer customer_from(const Fields& fields) {
  return Customer{fields.text_or_empty("name"), fields.text_or_empty("phone"),
                  fields.text("address"), fields.text("idProof")};
}

Members members_from(const Fields& fields) {
  return Members{fields.number("males"), fields.number("females"), fields.number("children")};
}

Stay stay_from(const Fields& fields) {
  Stay stay;
  if (const json::array* rooms = fields.list("rooms")) {
    for (std::size_t i = 0; i < rooms->size(); ++i) {
      stay.rooms.push_back(room_number((*rooms)[i], item_name(fields.name("rooms"), i)));
    }
  }
  stay.arrival = fields.text("arrival");
  stay.arrival_time = fields.text("arrivalTime");
  stay.checkout = fields.text("checkout");
  stay.checkout_time = fields.text("checkoutTime");
  stay.nights = fields.number("nights");
  stay.purpose = fields.text("purpose");
  stay.route = fields.text("route");
  stay.reference_by = fields.text("referenceBy");
  if (const auto members = fields.object("members")) stay.members = members_from(*members);
  return stay;
}

std::vector<CostLine> costs_from(const json::array& lines) {
  std::vector<CostLine> costs;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The indexed name becomes the line's path, so a text in the first line's amount is refused as
    // "costs[0].amount must be a number".
    const std::string name = item_name("costs", i);
    if (!lines[i].is_object()) refuse_description(name + " must be an object");
    const Fields line(lines[i].get_object(), name);
    costs.push_back(CostLine{line.text_or_empty("label"), line.text("subLabel"),
                             line.number("amount"), line.flag("isDiscount"),
                             line.flag("isAdjustment")});
  }
  return costs;
}

}  // namespace

DocumentDescription description_from(const json::value& value) {
  if (!value.is_object()) refuse_description("it must be an object");
  const Fields fields(value.get_object(), "");
  DocumentDescription description;
  description.type = fields.text("type").value_or(document_type::kRegistration);
  // Assigned only when given, which keeps the struct's default name otherwise.
  if (auto hotel = fields.text("hotelName")) description.hotel_name = std::move(*hotel);
  description.reference = fields.text_or_empty("reference");
  description.date = fields.text_or_empty("date");
  if (const auto customer = fields.object("customer"))
    description.customer = customer_from(*customer);
  if (const auto stay = fields.object("stay")) description.stay = stay_from(*stay);
  if (const json::array* costs = fields.list("costs")) description.costs = costs_from(*costs);
  description.total = fields.number("total");
  description.payment_mode = fields.text("paymentMode");
  description.narration = fields.text("narration");
  description.receptionist_name = fields.text("receptionistName");
  return description;
}

}  // namespace roomvale::documents
