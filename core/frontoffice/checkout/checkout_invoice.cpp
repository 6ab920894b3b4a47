/*
 * Describes the invoice of a check-out, taking its money from a Folio that is already priced.
 * Guest, rooms and visit details are read from the document and the booking, and the typed reason,
 * time, method and narration from the Settlement. The folio must have been made from the same
 * booking and settlement, as nothing here compares them. Cost lines are added in the order they
 * are to stand: rooms, add-ons, services, discount, advance.
 */
#include "core/frontoffice/checkout/checkout_invoice.hpp"

#include <cctype>

#include "core/common/clock.hpp"
#include "core/common/date_text.hpp"
#include "core/documents/advance_line.hpp"
#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/frontoffice/registration/registration_documents.hpp"
#include "core/frontoffice/stays/id_number_text.hpp"
#include "core/frontoffice/stays/stay_text.hpp"
#include "core/json/json_text.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/customer.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using documents::CostLine;
using namespace store;

// Turns an empty text into an absent value, so an optional field is left out instead of being
// filled with a blank.
std::optional<std::string> present(std::string text) {
  if (text.empty()) return std::nullopt;
  return text;
}

std::string upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first. It works byte by byte, which is enough for the method names: "Cash"
  // becomes "CASH".
  for (auto& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

documents::Customer invoice_guest(const GuestOfBooking& guest) {
  documents::Customer customer{guest.name.empty() ? "Guest" : guest.name,
                               guest.phone.empty() ? "N/A" : guest.phone, std::nullopt,
                               std::nullopt};
  // Address and id proof need the record itself; without one they stay absent, and the name and
  // phone show their placeholders.
  if (guest.record != nullptr) {
    customer.address = present(text_or_empty(*guest.record, customer_field::kAddress));
    const std::string number = shown_id_number(*guest.record);
    if (!number.empty())
      customer.id_proof =
          text_or_empty(*guest.record, customer_field::kIdProofType) + ": " + number;
  }
  return customer;
}

void add_extras(std::vector<CostLine>& costs, const std::vector<ExtraCharge>& extras) {
  for (const auto& extra : extras) {
    // Written as a negation so that a quantity that is not a number is skipped along with 0 and
    // negative ones.
    if (!(extra.quantity > 0)) continue;
    // The amount is the charge's own and is not multiplied here; the quantity only goes into the
    // label, as in "Towel × 2". A charge whose catalogue entry is not known is labelled "Addon".
    costs.push_back(
        {(extra.known ? extra.name : "Addon") + " × " + roomvale::json::number_text(extra.quantity),
         std::nullopt, extra.amount});
  }
}

}  // namespace

documents::DocumentDescription checkout_invoice(const json::object& document,
                                                const json::object& booking, const Folio& folio,
                                                const Settlement& settlement,
                                                const json::value& signed_in, std::int64_t now_ms) {
  documents::DocumentDescription paper;
  paper.type = documents::document_type::kInvoice;
  paper.reference = folio.reference;
  paper.date = long_date_text(now_ms);
  paper.customer = invoice_guest(guest_of(document, booking));

  const auto& rooms = record_list(document, key::kRooms);
  for (const auto& id : booking_room_ids(booking)) {
    // A room id no longer in the catalogue is left off the paper and does not stop the invoice.
    if (const auto* room = find_record(rooms, id)) paper.stay.rooms.push_back(room_number(*room));
  }
  paper.stay.arrival = stay_short_date(booking, booking_field::kCheckInDate);
  const std::string arrival_time = text_or_empty(booking, booking_field::kCheckInTime);
  paper.stay.arrival_time = arrival_time.empty() ? "N/A" : arrival_time;
  paper.stay.checkout = short_date_text(Clock::to_local(folio.check_out_ms));
  // A typed time is printed as entered; otherwise the clock time of the billed instant is used.
  paper.stay.checkout_time = settlement.check_out_time.empty()
                                 ? local_clock_text(folio.check_out_ms)
                                 : settlement.check_out_time;
  paper.stay.nights = folio.nights();
  paper.stay.members =
      documents::Members{booking_members(booking, "males"), booking_members(booking, "females"),
                         booking_members(booking, "children")};
  paper.stay.purpose = present(text_or_empty(booking, booking_field::kPurposeOfVisit));

  const std::string nights = roomvale::json::number_text(folio.nights());
  // One line stands for all the rooms, with the folio's rounded room total as its amount.
  paper.costs.push_back(
      {"Room Accomodation(" + nights + " Nights)", std::nullopt, folio.room_total});
  add_extras(paper.costs, folio.charges.addons);
  add_extras(paper.costs, folio.charges.services);
  // The amount goes in as a positive number, and the `true` in last place is what sets this line
  // apart from the charges.
  if (folio.discount > 0) {
    paper.costs.push_back({settlement.discount_reason.empty()
                               ? "Discount"
                               : "Discount — " + settlement.discount_reason,
                           std::nullopt, folio.discount, true});
  }
  if (folio.advance > 0) {
    paper.costs.push_back(documents::advance_line(
        folio.advance, text_or_empty(booking, booking_field::kAdvancePaymentMode),
        text_or_empty(booking, booking_field::kBookingDate)));
  }
  // Advance and discount are already taken off this figure, so it must not be reduced again, and
  // it can be negative. Chosen tabs go into the settled bills instead.
  paper.total = folio.total();
  for (const auto& tab : folio.chosen_tabs)
    paper.settled_bills.push_back({tab.reference, tab.balance});
  paper.payment_mode = upper(settlement.payment_mode);
  // What the clerk typed at check-out wins over the booking's narration; with both empty there is
  // none.
  paper.narration =
      present(settlement.narration.empty() ? text_or_empty(booking, booking_field::kNarration)
                                           : settlement.narration);
  paper.receptionist_name = present(prepared_by(&booking, signed_in));
  return paper;
}

}  // namespace roomvale::frontoffice
