/*
 * Turns a stored booking or a registration form into a paper description, then joins it with the
 * print settings and company details into a prepared document. A booking still at the advance
 * stage gets the advance receipt whichever way it is asked for; otherwise the form supplies the
 * text and form_charges the sums, with the stored booking adding its status, number and payment
 * history. The functions only read the document passed in, and the last step is kept apart so that
 * every paper picks its settings the same way.
 */
#include "core/frontoffice/registration/registration_documents.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/documents/advance_line.hpp"
#include "core/documents/prepared_document.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/stays/booking_numbers.hpp"
#include "core/frontoffice/stays/id_number_text.hpp"
#include "core/frontoffice/stays/stay_text.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/company_details.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/print_config.hpp"
#include "core/store/records/record_list.hpp"
#include "core/store/serial_numbers.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;
using documents::CostLine;
using documents::DocumentDescription;

std::string upper(std::string text) {
  // The cast matters because toupper has undefined behaviour for negative values, which a plain
  // char can hold for bytes of non-English text.
  for (auto& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// Turns an empty text into an absent one, so the description distinguishes a field that was not
// filled in from one with content.
std::optional<std::string> present(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

// A booking with no recorded mode counts as paid in cash, so the receipt's payment mode is not
// left blank.
std::string advance_mode(const json::object& booking) {
  const std::string mode = text_or_empty(booking, booking_field::kAdvancePaymentMode);
  return mode.empty() ? "Cash" : mode;
}

// Keeps the order of `ids` and leaves out rooms no longer in the catalogue, so the result can be
// shorter than the input.
std::vector<std::string> room_numbers(const json::object& document,
                                      const std::vector<std::string>& ids) {
  std::vector<std::string> numbers;
  const auto& rooms = record_list(document, key::kRooms);
  for (const auto& id : ids) {
    if (const auto* room = find_record(rooms, id)) numbers.push_back(room_number(*room));
  }
  return numbers;
}

// Converts through the local clock, because the calendar day of an instant depends on the time
// zone: late evening in one is already the next day in another.
std::optional<std::string> local_date(const json::object& booking, std::string_view field) {
  const auto instant = booking_instant(booking, field);
  if (!instant) return std::nullopt;
  return Clock::local_date(*instant);
}

// Only exactly 1 takes the singular: 1 gives "1 night", 2 gives "2 nights".
std::string plural_nights(double nights) {
  return roomvale::json::number_text(nights) + (nights == 1 ? " night" : " nights");
}

}  // namespace

// Whoever checked the guest in comes first, so a reprint by a colleague keeps the original name.
// The signed-in user is used when the booking is absent or holds no such name, and the result is
// empty when nobody is signed in.
std::string prepared_by(const json::object* booking, const json::value& signed_in) {
  if (booking != nullptr) {
    if (const auto* by = object_field(*booking, "checkedInBy")) {
      const std::string name = text_or_empty(*by, "displayName");
      if (!name.empty()) return name;
    }
  }
  const auto* user = signed_in.if_object();
  return user != nullptr ? text_or_empty(*user, "displayName") : std::string();
}

// Rounds the stored instants to whole days, so 1 day and 10 hours gives 1 while 1 day and 13 hours
// gives 2. A missing or unreadable end gives 1, the same minimum receipt_nights keeps.
double stored_receipt_nights(const json::object& booking) {
  const auto in = booking_instant(booking, booking_field::kCheckInDate);
  const auto out = booking_instant(booking, booking_field::kCheckOutDate);
  if (!in || !out) return 1;
  return receipt_nights(*in, *out);
}

// The caller supplies `nights` because a fresh save counts them from the form's dates and a
// reprint from the stored instants. All else is read from the document, so after a save it must be
// the updated one.
DocumentDescription advance_receipt_description(const json::object& document,
                                                const json::object& booking, double nights,
                                                std::int64_t now_ms) {
  DocumentDescription paper;
  paper.type = documents::document_type::kAdvance;
  paper.reference = record_id(booking);
  paper.date = long_date_text(now_ms);
  // These defaults stand when the customer record is missing, so a receipt can still be printed
  // for a booking that has lost its link to a guest.
  documents::Customer customer{"Guest", "", std::nullopt, std::nullopt};
  if (const auto* guest = find_record(record_list(document, key::kCustomers),
                                      text_or_empty(booking, booking_field::kCustomerId))) {
    const auto g = [guest](std::string_view key) { return text_or_empty(*guest, key); };
    if (!g(customer_field::kName).empty()) customer.name = g(customer_field::kName);
    customer.phone = g(customer_field::kPhone);
    customer.address = present(g(customer_field::kAddress));
    // The proof is left absent without a number, which avoids printing a type followed by nothing.
    // The number goes through shown_id_number, as it does on the registration paper.
    if (!g(customer_field::kIdProofNo).empty())
      customer.id_proof = g(customer_field::kIdProofType) + ": " + shown_id_number(*guest);
  }
  paper.customer = customer;
  paper.stay.rooms = room_numbers(document, booking_room_ids(booking));
  paper.stay.arrival = local_date(booking, booking_field::kCheckInDate);
  paper.stay.arrival_time = present(text_or_empty(booking, booking_field::kCheckInTime));
  paper.stay.checkout = local_date(booking, booking_field::kCheckOutDate);
  paper.stay.checkout_time = present(text_or_empty(booking, booking_field::kCheckOutTime));
  paper.stay.nights = nights;
  paper.stay.purpose = present(text_or_empty(booking, booking_field::kPurposeOfVisit));
  paper.stay.members =
      documents::Members{booking_members(booking, "males"), booking_members(booking, "females"),
                         booking_members(booking, "children")};
  const double advance = booking_money(booking, booking_field::kAdvancePayment);
  // The receipt covers only the money taken, so this is its single cost line and the total equals
  // it. Room charges do not belong here.
  paper.costs.push_back({"Advance Payment Received", std::nullopt, advance});
  paper.total = advance;
  paper.payment_mode = upper(advance_mode(booking));
  paper.narration = present(text_or_empty(booking, booking_field::kNarration));
  return paper;
}

DocumentDescription registration_description(const json::object& document,
                                             const RegistrationForm& form,
                                             const json::value& signed_in, std::int64_t now_ms) {
  const json::object* stored =
      form.booking_id ? find_record(record_list(document, key::kBookings), *form.booking_id)
                      : nullptr;
  const std::string status =
      stored != nullptr ? text_or_empty(*stored, booking_field::kStatus) : std::string();
  // The stored booking is printed and the form's edits are ignored, so the receipt shows what was
  // actually recorded. `stored` cannot be null here, as a missing booking leaves the status empty.
  if (status == booking_status::kAdvance)
    return advance_receipt_description(document, *stored, stored_receipt_nights(*stored), now_ms);

  DocumentDescription paper;
  paper.type = status == booking_status::kCheckedOut ? documents::document_type::kInvoice
                                                     : documents::document_type::kRegistration;
  // A form without a stored booking has no number of its own yet, so it shows the one previewed
  // from the current document.
  paper.reference = stored != nullptr ? normalise_booking_id(*stored, now_ms)
                                      : preview_booking_number(document, now_ms).number;
  paper.date = long_date_text(now_ms);
  const auto& g = form.guest;
  paper.customer = documents::Customer{
      g.name.empty() ? "Walk-in Guest" : g.name, g.phone.empty() ? "N/A" : g.phone,
      present(g.address),
      g.id_proof_type + ": " +
          (g.id_proof_no.empty() ? "N/A" : shown_id_number(g.id_proof_type, g.id_proof_no))};

  // Runs before any cost line is built, so a bad date or unknown add-on is refused here and no
  // half-filled paper is returned.
  const FormCharges charges = form_charges(document, form, stored);
  const auto& rooms = record_list(document, key::kRooms);
  const auto& types = record_list(document, key::kRoomTypes);
  for (const auto& id : form.room_ids) {
    const auto* room = find_record(rooms, id);
    if (room == nullptr) continue;
    const auto* type = find_record(types, text_or_empty(*room, catalogue_field::kTypeId));
    const std::string type_name =
        type != nullptr ? text_or_empty(*type, catalogue_field::kName) : "";
    paper.stay.rooms.push_back(room_number(*room));
    paper.costs.push_back(
        {"Room " + room_number(*room) + " (" + (type_name.empty() ? "Standard" : type_name) +
             ") × " + plural_nights(charges.nights),
         std::nullopt, (type != nullptr ? catalogue_price(*type) : 0) * charges.nights});
  }
  const auto& addons = record_list(document, key::kAddons);
  for (const auto& [id, quantity] : form.addons) {
    const auto* addon = find_record(addons, id);
    // form_charges has already refused unknown add-ons, so this only guards the dereference below.
    if (addon == nullptr) continue;
    paper.costs.push_back({text_or_empty(*addon, catalogue_field::kName) + " × " +
                               roomvale::json::number_text(quantity),
                           std::nullopt, catalogue_price(*addon) * quantity});
  }
  const double advance = form.advance_or_zero();
  if (advance > 0) {
    // For an existing booking the payment mode and date come from the record, since the money was
    // taken then; the mode now chosen in the form may be for a later payment.
    paper.costs.push_back(documents::advance_line(
        advance, stored != nullptr ? advance_mode(*stored) : form.payment_mode,
        stored != nullptr ? text_or_empty(*stored, booking_field::kBookingDate) : "",
        documents::kAdvanceCredited));
  }
  const double discount = form.discount.value_or(0);
  if (status == booking_status::kCheckedOut && discount > 0) {
    paper.costs.push_back(
        {form.discount_reason.empty() ? "Discount" : "Discount — " + form.discount_reason,
         std::nullopt, discount, true});
  }
  // This is what remains to be paid, the same figure as FormCharges::balance: charges of 3500 with
  // an advance of 1000 and a discount of 200 leave 2300.
  paper.total = charges.total() - advance - discount;
  paper.payment_mode = upper(form.payment_mode);
  paper.narration = present(form.narration);
  paper.stay.nights = charges.nights;
  paper.stay.arrival = present(form.arrival_date);
  paper.stay.arrival_time = present(form.arrival_time);
  paper.stay.checkout = present(form.check_out_date);
  paper.stay.checkout_time = present(form.check_out_time);
  paper.stay.purpose = present(form.purpose_of_visit);
  // One known end is enough to print a route, with a dash for the other, as in "Pune → —". With
  // neither given the route stays unset.
  if (!form.coming_from.empty() || !form.going_to.empty()) {
    paper.stay.route = (form.coming_from.empty() ? "—" : form.coming_from) + " → " +
                       (form.going_to.empty() ? "—" : form.going_to);
  }
  paper.stay.reference_by = present(form.reference_by);
  paper.stay.members = documents::Members{form.males.value_or(0), form.females.value_or(0),
                                          form.children.value_or(0)};
  paper.receptionist_name = present(prepared_by(stored, signed_in));
  return paper;
}

json::object prepared_registration_document(const json::object& document,
                                            const DocumentDescription& description) {
  const bool receipt = description.type == documents::document_type::kAdvance;
  const json::value* stored_config = document.if_contains(key::kPrintConfig);
  // Stays empty both when no settings are stored and when print_config_from yields none, so either
  // case ends in the built-in settings.
  const auto config = stored_config != nullptr ? print_config_from(*stored_config) : std::nullopt;
  const auto* company = document.if_contains(key::kCompanyDetails);
  return documents::prepare_document(
      description, config ? *config : documents::builtin_print_config(receipt ? "half_a4" : "a4"),
      company != nullptr ? store::company_details_from(*company) : std::nullopt);
}

}  // namespace roomvale::frontoffice
