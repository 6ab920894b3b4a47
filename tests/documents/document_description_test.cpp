// Reading the description a producing screen sends: lenient on what is
// left out, a clear refusal for what has the wrong shape.
#include "core/documents/document_description.hpp"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/common/command_error.hpp"

namespace roomvale::documents::testing {
namespace {

namespace json = boost::json;

TEST(DocumentDescriptionTest, ReadsEveryPart) {
  // The raw string needs the json delimiter because the text "(CASH)" contains a bracket followed
  // by a quote, which would end a plain raw string early.
  const auto d = description_from(json::parse(R"json({
      "type": "invoice", "hotelName": "Roomvale", "reference": "R-1", "date": "14 March 2026",
      "customer": {"name": "Rahul", "phone": "98", "address": "Jaipur", "idProof": "PAN: X"},
      "stay": {"rooms": ["101", 102], "arrival": "12 Mar 2026", "arrivalTime": "14:00",
               "checkout": "14 Mar 2026", "checkoutTime": "11:00", "nights": 2,
               "purpose": "Leisure", "route": "A → B", "referenceBy": "Agent",
               "members": {"males": 1, "females": 0, "children": 2}},
      "costs": [{"label": "Room", "amount": 7000},
                {"label": "Advance", "subLabel": "(CASH)", "amount": 2000, "isAdjustment": true},
                {"label": "Discount", "amount": 100, "isDiscount": true}],
      "total": 4900, "paymentMode": "UPI", "narration": "Note", "receptionistName": "Priya"})json"));
  EXPECT_EQ(d.type, "invoice");
  EXPECT_EQ(d.customer->id_proof, "PAN: X");
  // The second room is sent as the number 102 and must be read as the text "102".
  EXPECT_EQ(d.stay.rooms, (std::vector<std::string>{"101", "102"}));
  EXPECT_EQ(d.stay.checkout_time, "11:00");
  EXPECT_EQ(d.stay.reference_by, "Agent");
  EXPECT_EQ(d.stay.members->children, 2);
  ASSERT_EQ(d.costs.size(), 3u);
  EXPECT_EQ(d.costs[1].sub_label, "(CASH)");
  // The two flags are read separately, and one that is left out of a cost line counts as false.
  EXPECT_TRUE(d.costs[1].is_adjustment && !d.costs[1].is_discount);
  EXPECT_TRUE(d.costs[2].is_discount);
  EXPECT_EQ(d.total, 4900);
  EXPECT_EQ(d.receptionist_name, "Priya");
}

// Two descriptions reach the same defaults by different ways: the first leaves the parts out, the
// second sends them as null or as empty text. Screens may do either, so both must read alike.
TEST(DocumentDescriptionTest, AbsentNullAndEmptyPartsAreLeftOut) {
  const auto bare = description_from(json::parse(R"({"type": "kot"})"));
  // The hotel name is the one text here with a fallback value, and line items and total fall back
  // to an empty list and 0.
  EXPECT_EQ(bare.hotel_name, "Roomvale");
  EXPECT_FALSE(bare.customer.has_value());
  EXPECT_TRUE(bare.stay.rooms.empty());
  EXPECT_TRUE(bare.costs.empty());
  EXPECT_EQ(bare.total, 0);

  const auto nulls = description_from(json::parse(R"({
      "type": "advance", "hotelName": null, "reference": null, "total": null,
      "customer": {"name": "Asha", "phone": "98", "address": "", "idProof": null},
      "stay": {"rooms": null, "nights": null, "arrival": "", "arrivalTime": null,
               "members": null},
      "costs": [{"label": "Advance", "subLabel": null, "amount": null, "isDiscount": null}],
      "paymentMode": "", "narration": null})"));
  EXPECT_EQ(nulls.hotel_name, "Roomvale");
  // The address was sent as "" and the identity proof as null. Both end as no value, so later code
  // needs to test for absence only and not for empty text too.
  EXPECT_FALSE(nulls.customer->address.has_value());
  EXPECT_FALSE(nulls.customer->id_proof.has_value());
  EXPECT_FALSE(nulls.stay.arrival.has_value());
  // A null members object is absent, which differs from a group whose counts are all zero.
  EXPECT_FALSE(nulls.stay.members.has_value());
  // A cost line with a null amount is kept with amount 0 rather than dropped or refused.
  EXPECT_EQ(nulls.costs.at(0).amount, 0);
  EXPECT_FALSE(nulls.costs.at(0).sub_label.has_value());
  EXPECT_FALSE(nulls.payment_mode.has_value());
}

// Missing, null and empty types share one default. A type of the wrong shape, such as the number
// 3, is refused instead, as the next test shows.
TEST(DocumentDescriptionTest, ADescriptionWithoutATypeIsARegistration) {
  for (const char* given : {R"({})", R"({"type": null})", R"({"type": ""})"}) {
    EXPECT_EQ(description_from(json::parse(given)).type, "registration") << given;
  }
}

// Each message gives the path to the faulty part, with list positions counted from 0. In the costs
// list whose second entry is 5, the first entry passes and the error names costs[1]. Nested fields
// join the path with dots, as in stay.members.males, so a screen's mistake can be found from the
// message alone.
TEST(DocumentDescriptionTest, WrongShapesAreRefusedByName) {
  const struct {
    const char* description;
    const char* error;
  } cases[] = {
      {R"([])", "Invalid document description: it must be an object"},
      {R"({"type": 3})", "Invalid document description: type must be a text"},
      {R"({"type": "invoice", "total": "500"})",
       "Invalid document description: total must be a number"},
      {R"({"type": "invoice", "customer": "Rahul"})",
       "Invalid document description: customer must be an object"},
      {R"({"type": "invoice", "costs": {"label": "Room"}})",
       "Invalid document description: costs must be a list"},
      {R"({"type": "invoice", "costs": [{"label": "Room", "amount": 1}, 5]})",
       "Invalid document description: costs[1] must be an object"},
      {R"({"type": "invoice", "costs": [{"label": "Room", "isDiscount": "yes"}]})",
       "Invalid document description: costs[0].isDiscount must be true or false"},
      {R"({"type": "invoice", "stay": {"rooms": ["101", {"n": 1}]}})",
       "Invalid document description: stay.rooms[1] must be a text or a number"},
      {R"({"type": "invoice", "stay": {"members": {"males": "2"}}})",
       "Invalid document description: stay.members.males must be a number"},
  };
  // Numbers in text form are not converted: "500" as a total and "2" as a count are both refused,
  // although a numeric room is accepted as text.
  for (const auto& c : cases) {
    try {
      description_from(json::parse(c.description));
      // Reached only when nothing was thrown. It records a failure without ending the test, so the
      // remaining cases still run.
      ADD_FAILURE() << c.description << " was accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid) << c.description;
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace roomvale::documents::testing
