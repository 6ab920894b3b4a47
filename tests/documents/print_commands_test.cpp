// The admin console's company and print settings and the document template's
// commands, on a test's own store with a signed-in user where needed.
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "core/documents/document_commands.hpp"
#include "core/store/records/document_keys.hpp"
#include "tests/access/access_test_env.hpp"

namespace roomvale::documents::testing {
namespace {

namespace json = boost::json;

// The room block is off and the texts differ from the built-in ones, so a test can tell from the
// output which configuration was used.
const json::object kHalfA4Config = json::parse(R"({
    "format": "half_a4", "headerTitle": "Guest Services", "subHeader": "Est. 1998",
    "footerText": "Thank you for your visit.", "showGuestDetails": true,
    "showRoomDetails": false, "showLogistics": true, "showFinanceDetails": true})")
                                       .as_object();

// The phone's punctuation and the lower-case GSTN are there to show that saving and printing leave
// them alone.
const json::object kCompany{{"name", "Sea Breeze Residency"},
                            {"phone", "+91 94370-12345"},
                            {"address", "12 Beach Road\nPuri, Odisha 752001"},
                            {"gstn", "21abcde1234f1z5"}};

class PrintCommandsTest : public access::testing::AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();  // the clock stands at 14 March 2026, 10:00
    // The commands get a callback that looks up the test's store each time it is called, not a
    // copy of the store.
    add_print_commands(registry_, {[this]() -> store::DataStore& { return *store_; }});
  }

  json::object prepare(const json::value& description, const json::value& config = nullptr,
                       const char* default_format = "a4") {
    // No sign-in is needed to prepare a document, and the tests rely on that. A null configuration
    // leaves the paper to default_format, while a given configuration brings its own.
    return ok("document_prepare", {{"description", description},
                                   {"defaultFormat", default_format},
                                   {"printConfig", config}})
        .as_object();
  }

  json::object sample(const char* type, const json::value& config = kHalfA4Config) {
    return ok("document_sample", {{"type", type}, {"printConfig", config}}).as_object();
  }
};

TEST_F(PrintCommandsTest, PrintConfigurationIsSavedByAdministratorsAndReadBack) {
  // Reading is open without a sign-in, and null tells the caller that nothing has been saved yet.
  EXPECT_EQ(ok("print_config_get"), nullptr);
  EXPECT_EQ(call("print_config_save", {{"config", kHalfA4Config}}).kind, ErrorKind::Denied);
  sign_in_as("receptionist");
  // A signed-in user without the permission is turned away like a visitor who has not signed in,
  // and the message names the permission that is lacking.
  EXPECT_EQ(call("print_config_save", {{"config", kHalfA4Config}}).error,
            "You do not have permission to do this (manage_settings)");
  // Looks in the store directly, to show that the two refused saves wrote nothing.
  EXPECT_EQ(store_->read(store::key::kPrintConfig), nullptr);

  sign_in_as_admin();
  json::object with_extra = kHalfA4Config;
  with_extra["colour"] = "teal";  // not part of the record
  // The answer is the record as stored, with the unknown colour field dropped and not refused. The
  // form can take this answer as the saved state.
  EXPECT_EQ(ok("print_config_save", {{"config", with_extra}}), kHalfA4Config);
  EXPECT_EQ(ok("print_config_get"), kHalfA4Config);
  EXPECT_EQ(store_->read(store::key::kPrintConfig), kHalfA4Config);
}

TEST_F(PrintCommandsTest, ARefusedConfigurationChangesNothing) {
  sign_in_as_admin();
  // A good configuration is saved first, so that an unwanted write or reset would be visible
  // afterwards.
  ok("print_config_save", {{"config", kHalfA4Config}});
  const std::string db_before = read_db();

  // Each call copies the good configuration and spoils one field, so a refusal can be traced to
  // that field alone.
  const auto changed = [](const char* key, json::value value) {
    json::object config = kHalfA4Config;
    config[key] = std::move(value);
    return json::value(config);
  };
  json::object missing = kHalfA4Config;
  missing.erase("showLogistics");
  // Values are not converted: "yes" and 1 do not count as true, and null is no substitute for a
  // header text. The paper name must match exactly, so "A4" is refused. A missing switch is
  // refused as well, not taken as on or off.
  for (const json::value& bad :
       {changed("format", "a5"), changed("format", "A4"), changed("showGuestDetails", "yes"),
        changed("headerTitle", nullptr), changed("showFinanceDetails", 1), json::value(missing),
        json::value("half_a4"), json::value(nullptr)}) {
    const auto answer = call("print_config_save", {{"config", bad}});
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << json::serialize(bad);
    EXPECT_EQ(answer.error, "Invalid print configuration");
  }
  EXPECT_EQ(ok("print_config_get"), kHalfA4Config);
  // Comparing the database content as well catches a write that the read command would not reveal.
  EXPECT_EQ(read_db(), db_before);
}

TEST_F(PrintCommandsTest, CompanyDetailsAreStoredAsTypedByAdministrators) {
  // The first refusal is for no sign-in and the second for a receptionist, and the null read after
  // them shows that neither attempt was stored.
  EXPECT_EQ(call("company_details_save", kCompany).kind, ErrorKind::Denied);
  sign_in_as("receptionist");
  EXPECT_EQ(call("company_details_save", kCompany).kind, ErrorKind::Denied);
  EXPECT_EQ(ok("company_details_get"), nullptr);

  sign_in_as_admin();
  // The form validates nothing: the phone keeps its punctuation, the GSTN its case.
  EXPECT_EQ(ok("company_details_save", kCompany), kCompany);
  EXPECT_EQ(ok("company_details_get"), kCompany);
  const json::object blank{{"name", ""}, {"phone", ""}, {"address", ""}, {"gstn", ""}};
  // Blank details are stored as a record like any other. Reading them gives four empty texts and
  // not null, so clearing the form differs from never having saved it.
  EXPECT_EQ(ok("company_details_save", blank), blank);
  EXPECT_EQ(ok("company_details_get"), blank);
}

// The same description is prepared before and after the details are saved. The new heading must
// appear without registering the commands again, which would fail if they kept the details from an
// earlier call.
TEST_F(PrintCommandsTest, DocumentsReadTheCompanyDetailsAtEachCall) {
  const json::value description = json::parse(R"({"type": "advance", "reference": "R-7",
      "costs": [{"label": "Advance Payment Received", "amount": 3000}], "total": 3000})");
  // There is no configuration here, so the paper comes from the default that is passed in and the
  // texts come from the built-in set.
  const auto before = prepare(description, nullptr, "half_a4");
  EXPECT_EQ(before.at("layout"), "half_a4");
  EXPECT_EQ(before.at("heading"), "Premium Hospitality Audit");
  EXPECT_EQ(before.at("footerText"), "Powered by Roomvale");
  EXPECT_EQ(before.at("companyLines"), json::array());

  sign_in_as_admin();
  ok("company_details_save", kCompany);
  const auto after = prepare(description, kHalfA4Config);
  EXPECT_EQ(after.at("heading"), "Sea Breeze Residency");
  EXPECT_EQ(after.at("companyLines"),
            json::array({"12 Beach Road\nPuri, Odisha 752001", "+91 94370-12345"}));
  // The GSTN gets its label but stays in lower case, as it was typed.
  EXPECT_EQ(after.at("gstnLine"), "GSTN: 21abcde1234f1z5");
  EXPECT_EQ(after.at("layout"), "half_a4");  // the configuration's paper, not the default
  EXPECT_EQ(after.at("footerText"), "Thank you for your visit.");
  EXPECT_EQ(after.at("finance").at("amountInWords"), "Rupees Three Thousand Only");
}

TEST_F(PrintCommandsTest, BadDocumentRequestsAreRefusedClearly) {
  const json::value fine = json::parse(R"({"type": "invoice"})");
  // Each request has one fault. An empty object is refused as a configuration, although null is
  // accepted in the same place. A description sent as plain text is stopped by the argument check,
  // whose message starts with the command's name. An object with wrong contents gets the
  // description reader's own message.
  const struct {
    json::object args;
    const char* error;
  } cases[] = {
      {{{"description", json::object{{"type", 3}}},
        {"defaultFormat", "a4"},
        {"printConfig", nullptr}},
       "Invalid document description: type must be a text"},
      {{{"description", json::parse(R"({"type": "invoice", "costs": "none"})")},
        {"defaultFormat", "a4"},
        {"printConfig", nullptr}},
       "Invalid document description: costs must be a list"},
      {{{"description", fine}, {"defaultFormat", "letter"}, {"printConfig", nullptr}},
       "Invalid print configuration"},
      {{{"description", fine}, {"defaultFormat", "a4"}, {"printConfig", json::object{}}},
       "Invalid print configuration"},
      {{{"description", "invoice"}, {"defaultFormat", "a4"}, {"printConfig", nullptr}},
       "document_prepare: argument 'description' must be an object"},
  };
  for (const auto& c : cases) {
    const auto answer = call("document_prepare", c.args);
    EXPECT_EQ(answer.kind, ErrorKind::Invalid) << c.error;
    EXPECT_EQ(answer.error, c.error);
  }
  // A sample of an unknown type is refused, unlike document_prepare's template, which falls back
  // to a registration.
  const auto unknown = call("document_sample", {{"type", "voucher"}, {"printConfig", nullptr}});
  EXPECT_EQ(unknown.kind, ErrorKind::Invalid);
  EXPECT_EQ(unknown.error, "Unknown document type: voucher");
}

// Restaurant documents always print with the built-in set: their samples
// take only the paper from the form, and the kitchen ticket not even that.
TEST_F(PrintCommandsTest, SamplesFollowTheGivenConfigurationExceptRestaurantDocuments) {
  // Only the paper differs from the half A4 configuration, so differences between the two samples
  // come from the paper.
  json::object a4_config = kHalfA4Config;
  a4_config["format"] = "a4";
  const struct {
    const char* type;
    const char* badge;
    const char* characteristic_line;
    bool builtin;
    const char* layout_on_a4;
  } cases[] = {
      {"invoice", "Tax Invoice", "Less: Advance Payment Adjusted", false, "a4"},
      {"advance", "Advance Receipt", "Advance Payment Received", false, "a4"},
      {"registration", "Registration", "Less: Advance Credited", false, "a4"},
      {"food_order", "Food Bill", "Less: Discount", true, "a4"},
      {"tab_statement", "Tab Statement", "Less: Already Paid", true, "a4"},
      {"kot", "Kitchen Order Ticket", "Chicken Biryani \u00D7 2", true, "half_a4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto document = sample(c.type);
    EXPECT_EQ(document.at("type"), c.type);
    EXPECT_EQ(document.at("badge"), c.badge);
    // The samples above use the half A4 configuration, so its paper reaches the restaurant
    // documents too, even though their texts and switches stay built in.
    EXPECT_EQ(document.at("layout"), "half_a4");
    EXPECT_EQ(document.at("date"), "14 March 2026");
    // The footer tells the two sets apart: restaurant samples keep the built-in one and the others
    // show the configured text.
    EXPECT_EQ(document.at("footerText"),
              c.builtin ? "Powered by Roomvale" : "Thank you for your visit.");
    // The configuration hides the room block; the built-in set shows it.
    EXPECT_EQ(document.at("rooms") != nullptr, c.builtin);
    std::vector<std::string> labels;
    // Collects the worded labels, including the "Less: " prefix, so that one typical line for each
    // type can be looked up without fixing the order of the rest.
    for (const auto& line : document.at("finance").at("costs").as_array())
      labels.emplace_back(line.at("label").as_string());
    EXPECT_NE(std::find(labels.begin(), labels.end(), c.characteristic_line), labels.end());

    const auto on_a4 = sample(c.type, a4_config);
    EXPECT_EQ(on_a4.at("layout"), c.layout_on_a4);
    // The sub-header exists on A4 only. The kitchen ticket stays on half A4 even when A4 is asked
    // for, so it has none to compare.
    if (std::string_view(c.layout_on_a4) == "a4") {
      EXPECT_EQ(on_a4.at("subHeader"), c.builtin ? "Official Hospitality Protocol" : "Est. 1998");
    }
  }
  // Without a configuration each sample falls back to a paper of its own: half A4 for the kitchen
  // ticket and A4 for the invoice.
  EXPECT_EQ(sample("kot", nullptr).at("layout"), "half_a4");
  EXPECT_EQ(sample("invoice", nullptr).at("layout"), "a4");
}

TEST_F(PrintCommandsTest, TheSampleInvoiceIsAConsistentCheckOut) {
  sign_in_as_admin();
  // The company is saved first so that the heading shows the sample using stored details, although
  // the rest of the stay is made up.
  ok("company_details_save", kCompany);
  const auto invoice = sample("invoice", nullptr);
  EXPECT_EQ(invoice.at("heading"), "Sea Breeze Residency");
  EXPECT_EQ(invoice.at("reference"), "260312-SBR-0042");  // booked on arrival, two days ago
  EXPECT_EQ(invoice.at("arrival"), "IN: 12 Mar 2026 (14:00)");
  // The clock stands at 14 March and the arrival is 12 March, which agrees with the two nights
  // here and in the room charge.
  EXPECT_EQ(invoice.at("nights"), "2 Nights");
  EXPECT_EQ(invoice.at("rooms"), "Room 101, 102");
  // The figures must add up: 14,000 + 1,400 - 500 - 5,000 = 9,900, which is also the amount in
  // words. The whole object is compared, so the two null fields at the end are required and a new
  // finance field has to be added here too.
  EXPECT_EQ(invoice.at("finance"), json::parse(R"json({
      "costs": [
        {"label": "Room Accomodation(2 Nights)", "subLabel": null, "amount": "₹14,000"},
        {"label": "Breakfast Buffet × 4", "subLabel": null, "amount": "₹1,400"},
        {"label": "Less: Discount — Repeat guest", "subLabel": null, "amount": "₹500"},
        {"label": "Less: Advance Payment Adjusted", "subLabel": "(CASH · 12 Mar 2026)",
         "amount": "₹5,000"}],
      "totalLabel": "Net Settlement", "total": "₹9,900",
      "amountInWords": "Rupees Nine Thousand Nine Hundred Only",
      "settledBills": null, "totalReceived": null})json"));
}

}  // namespace
}  // namespace roomvale::documents::testing
