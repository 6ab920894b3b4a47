// The document template's rules, from a description to what the view draws.
#include "core/documents/prepared_document.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "core/common/command_error.hpp"

namespace roomvale::documents::testing {
namespace {

namespace json = boost::json;
using store::PrintConfig;

// These double as the format names in the configuration and the layout names in the prepared
// document.
constexpr const char* kA4 = "a4";
constexpr const char* kHalf = "half_a4";

// A checked-out stay with every part filled in.
DocumentDescription full_description() {
  // Tests start from this stay and change only the part they are about. No checkout time,
  // narration or hotel name is set here, and some expectations depend on that.
  DocumentDescription d;
  d.type = "invoice";
  d.reference = "260314-SBR-0042";
  d.date = "14 March 2026";
  d.customer = Customer{"Rahul Sharma", "9876543210", "14, MG Road, Jaipur", "Aadhaar: 4821"};
  d.stay.rooms = {"101", "102"};
  d.stay.arrival = "12 Mar 2026";
  d.stay.arrival_time = "14:00";
  d.stay.checkout = "14 Mar 2026";
  d.stay.nights = 2;
  d.stay.purpose = "Leisure";
  d.stay.route = "Delhi \u2192 Jaipur";
  d.stay.reference_by = "Sharma Tours";
  // The counts are males, females and children in that order, so this is two males and one child.
  d.stay.members = Members{2, 0, 1};
  // Deductions are given as positive amounts and marked by a flag. The template words them as
  // "Less:" and never needs a minus sign in the amount.
  d.costs = {CostLine{"Room Accomodation(2 Nights)", std::nullopt, 7000},
             CostLine{"Discount \u2014 Repeat guest", std::nullopt, 500, true, false},
             CostLine{"Advance Payment Adjusted", "(CASH \u00B7 12 Mar 2026)", 2000, false, true}};
  // Worked out by hand as 7000 - 500 - 2000. The template prints the total it is given and does
  // not add up the lines, so a test may change one without the other.
  d.total = 4500;
  d.payment_mode = "UPI";
  d.receptionist_name = "Priya Nair";
  return d;
}

PrintConfig config_on(const char* format) { return builtin_print_config(format); }

// Leaving out the company stands for an installation where no company details have been saved.
json::object prepare(const DocumentDescription& d, const PrintConfig& config,
                     const std::optional<store::CompanyDetails>& company = std::nullopt) {
  return prepare_document(d, config, company);
}

// The rows walk down the chain one step at a time. Details with an address but an empty name still
// fall through to the header title, so the name decides and not the presence of a record. The
// hotel name comes last, when the header title is empty too.
TEST(PreparedDocumentTest, HeadingFallsFromCompanyNameToHeaderTitleToHotelName) {
  const struct {
    std::optional<store::CompanyDetails> company;
    const char* header_title;
    const char* heading;
  } cases[] = {
      {std::nullopt, "Premium Hospitality Audit", "Premium Hospitality Audit"},
      {store::CompanyDetails{"Sea Breeze Residency", "", "", ""}, "Grand Audit",
       "Sea Breeze Residency"},
      {store::CompanyDetails{"", "Beach Road", "", ""}, "Grand Audit", "Grand Audit"},
      {std::nullopt, "", "Roomvale"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    PrintConfig config = config_on(kA4);
    config.header_title = c.header_title;
    EXPECT_EQ(prepare(full_description(), config, c.company).at("heading"), c.heading);
  }
}

TEST(PreparedDocumentTest, WithoutCompanyOrConfigurationTheBuiltInTextsPrint) {
  const auto a4 = prepare(full_description(), config_on(kA4));
  EXPECT_EQ(a4.at("heading"), "Premium Hospitality Audit");
  EXPECT_EQ(a4.at("subHeader"), "Official Hospitality Protocol");
  EXPECT_EQ(a4.at("footerText"), "Powered by Roomvale");
  // No company gives an empty list, not null, whereas the single GSTN line is null when there is
  // nothing to print.
  EXPECT_EQ(a4.at("companyLines"), json::array());
  EXPECT_EQ(a4.at("gstnLine"), nullptr);
  // The sub-header is an A4 line only.
  EXPECT_EQ(prepare(full_description(), config_on(kHalf)).at("subHeader"), nullptr);
}

TEST(PreparedDocumentTest, CompanyLinesLeaveOutEmptyTexts) {
  const store::CompanyDetails full{"Sea Breeze", "12 Beach Road\nPuri", "9437012345",
                                   "21ABCDE1234F1Z5"};
  const auto with_all = prepare(full_description(), config_on(kA4), full);
  // The address stays one entry with its line break inside, and the phone follows it. The GSTN is
  // kept apart because it is printed with its own label.
  EXPECT_EQ(with_all.at("companyLines"), json::array({"12 Beach Road\nPuri", "9437012345"}));
  EXPECT_EQ(with_all.at("gstnLine"), "GSTN: 21ABCDE1234F1Z5");

  const auto phone_only = prepare(full_description(), config_on(kA4),
                                  store::CompanyDetails{"Sea Breeze", "", "9437012345", ""});
  // An empty address leaves no blank entry, so the phone moves up to first place.
  EXPECT_EQ(phone_only.at("companyLines"), json::array({"9437012345"}));
  EXPECT_EQ(phone_only.at("gstnLine"), nullptr);
}

// A type the template does not know is shown as a registration instead of being refused. Matching
// is exact, so "Invoice" with a capital also becomes a registration. The registration badge is the
// one in this table that changes with the paper: "Registration Receipt" on A4 and "Registration"
// on half A4.
TEST(PreparedDocumentTest, BadgeFollowsTypeAndLayout) {
  const struct {
    const char* type;
    const char* format;
    const char* shown_type;
    const char* badge;
  } cases[] = {
      {"invoice", kHalf, "invoice", "Tax Invoice"},
      {"advance", kA4, "advance", "Advance Receipt"},
      {"food_order", kHalf, "food_order", "Food Bill"},
      {"tab_statement", kA4, "tab_statement", "Tab Statement"},
      {"kot", kHalf, "kot", "Kitchen Order Ticket"},
      {"registration", kA4, "registration", "Registration Receipt"},
      {"registration", kHalf, "registration", "Registration"},
      {"checkin_slip", kA4, "registration", "Registration Receipt"},
      {"Invoice", kHalf, "registration", "Registration"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " on " + c.format);
    DocumentDescription d = full_description();
    d.type = c.type;
    const auto out = prepare(d, config_on(c.format));
    EXPECT_EQ(out.at("layout"), c.format);
    EXPECT_EQ(out.at("type"), c.shown_type);
    EXPECT_EQ(out.at("badge"), c.badge);
  }
}

// On A4 the logistics switch governs the guest, room and members blocks together, so turning it
// off hides all three even with their own switches on. On half A4 the same switch has no effect on
// them. The members go with the room block on A4 but are independent of it on half A4.
TEST(PreparedDocumentTest, SwitchesHideBlocksAndLogisticsOnlyOnA4) {
  const struct {
    const char* format;
    bool logistics, guest, room;
    bool guest_shown, room_shown, members_shown;
  } cases[] = {
      {kA4, true, true, true, true, true, true},
      {kA4, false, true, true, false, false, false},
      {kHalf, false, true, true, true, true, true},
      {kA4, true, false, true, false, true, true},
      {kA4, true, true, false, true, false, false},
      // Half A4 keeps the members in the left column without the room.
      {kHalf, true, true, false, true, false, true},
      {kHalf, true, false, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format << " logistics " << c.logistics << " guest "
                                      << c.guest << " room " << c.room);
    PrintConfig config = config_on(c.format);
    config.show_logistics = c.logistics;
    config.show_guest_details = c.guest;
    config.show_room_details = c.room;
    const auto out = prepare(full_description(), config);
    // A hidden block is null under its usual key, so the view can test the value without asking
    // which switch was off.
    EXPECT_EQ(!out.at("guest").is_null(), c.guest_shown);
    EXPECT_EQ(!out.at("rooms").is_null(), c.room_shown);
    EXPECT_EQ(!out.at("members").is_null(), c.members_shown);
    // The nights booked line belongs to the A4 room block. It needs both that paper and a visible
    // room, and is null on half A4 even when the room is shown.
    const bool nights_booked = c.room_shown && std::string(c.format) == kA4;
    EXPECT_EQ(!out.at("nightsBooked").is_null(), nights_booked);
    // The stay band and the rest of the page stay.
    EXPECT_EQ(out.at("arrival"), "IN: 12 Mar 2026 (14:00)");
    EXPECT_EQ(out.at("purpose"), "Leisure");
    // Finance has its own switch, which stays on in these cases, so the blocks switched off here
    // must not take the ledger with them.
    EXPECT_FALSE(out.at("finance").is_null());
  }
}

TEST(PreparedDocumentTest, FinanceSwitchHidesTheWholeLedger) {
  PrintConfig config = config_on(kA4);
  config.show_finance_details = false;
  const auto out = prepare(full_description(), config);
  // The total and the amount in words sit inside the finance object, so they vanish with it. The
  // payment mode is a field beside it and still prints.
  EXPECT_EQ(out.at("finance"), nullptr);
  EXPECT_EQ(out.at("paymentMode"), "UPI");
}

TEST(PreparedDocumentTest, GuestBlockCarriesTheCustomer) {
  DocumentDescription d = full_description();
  EXPECT_EQ(prepare(d, config_on(kA4)).at("guest"),
            json::parse(R"({"name": "Rahul Sharma", "address": "14, MG Road, Jaipur",
                            "phone": "9876543210", "idProof": "Aadhaar: 4821"})"));
  // A phone given as "N/A" is passed on as ordinary text, while an absent address or identity
  // proof becomes null.
  d.customer = Customer{"Walk-in Guest", "N/A", std::nullopt, std::nullopt};
  EXPECT_EQ(prepare(d, config_on(kHalf)).at("guest"),
            json::parse(R"({"name": "Walk-in Guest", "address": null,
                            "phone": "N/A", "idProof": null})"));
  // With the guest switch on but no customer in the description, the whole block is null rather
  // than an object of nulls.
  d.customer.reset();
  EXPECT_EQ(prepare(d, config_on(kHalf)).at("guest"), nullptr);
}

TEST(PreparedDocumentTest, CostLinesAndTotalAreWorded) {
  // The finance object is copied out of the prepared document, which is a temporary that ends with
  // this statement.
  const auto finance = prepare(full_description(), config_on(kA4)).at("finance").as_object();
  // Discounts and adjustments get the same "Less: " prefix and keep positive amounts. The
  // sub-label is passed on unchanged, and null marks a line without one.
  EXPECT_EQ(finance.at("costs"), json::parse(R"json([
      {"label": "Room Accomodation(2 Nights)", "subLabel": null, "amount": "₹7,000"},
      {"label": "Less: Discount — Repeat guest", "subLabel": null, "amount": "₹500"},
      {"label": "Less: Advance Payment Adjusted", "subLabel": "(CASH · 12 Mar 2026)",
       "amount": "₹2,000"}])json"));
  EXPECT_EQ(finance.at("totalLabel"), "Net Settlement");
  EXPECT_EQ(finance.at("total"), "₹4,500");
  EXPECT_EQ(finance.at("amountInWords"), "Rupees Four Thousand Five Hundred Only");
}

// A negative total is a refund: the label carries the meaning and the sign is dropped, so -500
// prints as "Refund Due" and ₹500 on both papers. Otherwise the label depends on the paper. Digits
// are grouped the Indian way, three and then twos, so 123456 becomes 1,23,456 and is read as one
// lakh twenty three thousand.
TEST(PreparedDocumentTest, TotalLabelAndWordsFollowTheSignAndSize) {
  const struct {
    double total;
    const char* format;
    const char* label;
    const char* amount;
    const char* words;  // null: none
  } cases[] = {
      {-500, kA4, "Refund Due", "₹500", "Rupees Five Hundred Only"},
      {-500, kHalf, "Refund Due", "₹500", "Rupees Five Hundred Only"},
      {0, kHalf, "Net Payable", "₹0", nullptr},
      {0, kA4, "Net Settlement", "₹0", nullptr},
      {0.4, kA4, "Net Settlement", "₹0", nullptr},
      {123456, kHalf, "Net Payable", "₹1,23,456",
       "Rupees One Lakh Twenty Three Thousand Four Hundred Fifty Six Only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.total << " on " << c.format);
    DocumentDescription d = full_description();
    d.total = c.total;
    const auto finance = prepare(d, config_on(c.format)).at("finance").as_object();
    EXPECT_EQ(finance.at("totalLabel"), c.label);
    EXPECT_EQ(finance.at("total"), c.amount);
    // The words follow the rounded amount: 0.4 prints as ₹0 and has none, just like 0. The null
    // pointer in the table must be turned into a JSON null before comparing, since it cannot be
    // read as text.
    EXPECT_EQ(finance.at("amountInWords"), c.words ? json::value(c.words) : json::value(nullptr));
  }
}

// Groups with a count of zero are skipped and the others are joined by " + ", so {1, 0, 2} gives
// "1 Male + 2 Children". If no count is positive there is no line at all, which also covers a
// negative count and a missing members part.
TEST(PreparedDocumentTest, MembersAreCountedWithSingularsForOne) {
  const struct {
    std::optional<Members> members;
    const char* text;  // null: none
  } cases[] = {
      {Members{1, 0, 2}, "1 Male + 2 Children"},
      {Members{2, 1, 1}, "2 Males + 1 Female + 1 Child"},
      {Members{0, 3, 0}, "3 Females"},
      {Members{0, 0, 0}, nullptr},
      {Members{-1, 0, 0}, nullptr},
      {std::nullopt, nullptr},
  };
  for (const auto& c : cases) {
    DocumentDescription d = full_description();
    d.stay.members = c.members;
    EXPECT_EQ(prepare(d, config_on(kA4)).at("members"),
              c.text ? json::value(c.text) : json::value(nullptr))
        << (c.text ? c.text : "none");
  }
}

// Both papers name the rooms alike once some are assigned, but the text for an empty list differs:
// A4 puts "Room: " before "To be assigned". Half A4 writes the nights in capitals. Only 1 takes
// the singular, so 0 gives "0 NIGHTS".
TEST(PreparedDocumentTest, StayTextsPerLayout) {
  const struct {
    std::vector<std::string> rooms;
    double nights;
    const char* format;
    const char* rooms_text;
    const char* nights_text;
    const char* nights_booked;  // null: none
  } cases[] = {
      {{"101", "102"}, 2, kA4, "Room 101, 102", "2 Nights", "2 Nights Booked"},
      {{"305"}, 1, kA4, "Room 305", "1 Night", "1 Night Booked"},
      {{}, 1, kA4, "Room: To be assigned", "1 Night", "1 Night Booked"},
      {{}, 1, kHalf, "To be assigned", "1 NIGHT", nullptr},
      {{"204"}, 3, kHalf, "Room 204", "3 NIGHTS", nullptr},
      {{"204"}, 0, kHalf, "Room 204", "0 NIGHTS", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rooms_text);
    DocumentDescription d = full_description();
    d.stay.rooms = c.rooms;
    d.stay.nights = c.nights;
    const auto out = prepare(d, config_on(c.format));
    EXPECT_EQ(out.at("rooms"), c.rooms_text);
    EXPECT_EQ(out.at("nights"), c.nights_text);
    // The nights booked text is null on half A4 even though the nights text itself is present
    // there.
    EXPECT_EQ(out.at("nightsBooked"),
              c.nights_booked ? json::value(c.nights_booked) : json::value(nullptr));
  }
}

TEST(PreparedDocumentTest, OptionalPartsAreNullWhenAbsent) {
  DocumentDescription d = full_description();
  // The sample stay has no checkout time, so no brackets follow the date. The arrival has one and
  // prints as "IN: 12 Mar 2026 (14:00)".
  EXPECT_EQ(prepare(d, config_on(kA4)).at("checkout"), "OUT: 14 Mar 2026");
  EXPECT_EQ(prepare(d, config_on(kA4)).at("preparedBy"), "Prepared by: Priya Nair");
  // Half A4 has no place for the reference.
  EXPECT_EQ(prepare(d, config_on(kHalf)).at("referenceBy"), nullptr);
  EXPECT_EQ(prepare(d, config_on(kA4)).at("referenceBy"), "Sharma Tours");

  // An empty stay clears its dates, purpose, route, reference and members in one step. The payment
  // mode and receptionist lie outside the stay and are cleared separately.
  d.stay = Stay{};
  d.payment_mode.reset();
  d.receptionist_name.reset();
  const auto out = prepare(d, config_on(kA4));
  for (const char* field : {"arrival", "checkout", "purpose", "route", "referenceBy", "members",
                            "paymentMode", "narration", "preparedBy"}) {
    // at() throws for a missing key, so this also proves that the field is present with a null
    // value, which the view can rely on.
    EXPECT_EQ(out.at(field), nullptr) << field;
  }
}

TEST(PreparedDocumentTest, EffectiveConfigurationIsTheGivenOneOrTheBuiltInSet) {
  // Null stands for a configuration that was never saved. The built-in set then takes the paper
  // that the calling screen names as its default.
  const auto builtin = effective_print_config(nullptr, kHalf);
  EXPECT_EQ(builtin.format, kHalf);
  EXPECT_EQ(builtin.header_title, "Premium Hospitality Audit");
  EXPECT_TRUE(builtin.show_guest_details && builtin.show_room_details && builtin.show_logistics &&
              builtin.show_finance_details);

  const auto given = effective_print_config(
      json::parse(R"({"format": "a4", "headerTitle": "Audit", "subHeader": "", "footerText":
                      "Thank you", "showGuestDetails": false, "showRoomDetails": true,
                      "showLogistics": true, "showFinanceDetails": true})"),
      kHalf);
  EXPECT_EQ(given.format, kA4);  // the given paper wins over the producer's default
  EXPECT_EQ(given.footer_text, "Thank you");
  EXPECT_FALSE(given.show_guest_details);

  // A configuration is taken whole or refused: one with just the paper is not filled up from the
  // built-in set. Text and lists get the same error.
  for (const char* bad : {R"({"format": "a4"})", R"("a4")", "[]"}) {
    try {
      effective_print_config(json::parse(bad), kA4);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid);
      EXPECT_STREQ(e.what(), "Invalid print configuration");
    }
  }
  // The default paper is checked too, so an unknown one is refused even when no configuration is
  // given.
  EXPECT_THROW(effective_print_config(nullptr, "a5"), CommandError);
}

}  // namespace
}  // namespace roomvale::documents::testing
