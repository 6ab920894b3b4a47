// Timing of the work behind the Activity Log, the printed documents, the
// table exports and the share buttons, on realistic data: an audit trail at
// its 10,000-entry cap, invoices, ledger tables of 1,000 and 10,000 rows.
// Prints one line per case (median, min and max over several runs) and the
// peak resident memory at the end. Prints figures; not a test.
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "bench/documents/audit_trail_generator.hpp"
#include "bench/documents/ledger_rows.hpp"
#include "core/app/allocator_settings.hpp"
#include "core/common/clock.hpp"
#include "core/documents/advance_line.hpp"
#include "core/documents/csv_export.hpp"
#include "core/documents/export_table.hpp"
#include "core/documents/prepared_document.hpp"
#include "core/documents/sample_documents.hpp"
#include "core/documents/table_report_layout.hpp"
#include "core/documents/table_report_pdf.hpp"
#include "core/messaging/message_body.hpp"
#include "core/messaging/share_address.hpp"
#include "core/store/audit_query.hpp"

namespace json = boost::json;
using namespace roomvale;
using roomvale::bench::median;
using roomvale::bench::peak_rss_mb;
using roomvale::bench::timed;

namespace {

// Goes into both the invoice descriptions and the company details, so the two agree on the hotel's
// name.
constexpr const char* kHotel = "Hotel Sea Breeze";
constexpr const char* kChatAddress = "https://wa.me/";

// Keeps the results of the timed calls alive, so that none is optimised away.
volatile std::size_t g_sink = 0;

// "{label}: median 4.1 ms (min 3.9, max 5.0){note}"
void print_case(const std::string& label, const std::vector<double>& values, const char* unit,
                const std::string& note = "") {
  // Needs at least one value: on an empty vector both iterators equal end() and must not be
  // dereferenced. The callers pass three runs or more. Precision is chosen for each figure
  // separately, so one line can mix them: 9.874 prints as 9.87 and 12.34 as 12.3.
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::printf("%s: median %.*f %s (min %.*f, max %.*f)%s\n", label.c_str(),
              median(values) < 10 ? 2 : 1, median(values), unit, *low < 10 ? 2 : 1, *low,
              *high < 10 ? 2 : 1, *high, note.c_str());
  // Shows each finished case at once even when stdout is a pipe or a file, where output would
  // otherwise sit in the buffer while the slower cases run.
  std::fflush(stdout);
}

// Microseconds per call of `call`, each run timing `calls` calls in a row.
std::vector<double> microseconds_per_call(int runs, int calls, const std::function<void()>& call) {
  // Timing a whole batch spreads the cost of reading the clock over many calls, which matters for
  // work of a few microseconds. The indirect call through std::function is part of every figure.
  std::vector<double> out = timed(runs, [&](int) {
    for (int i = 0; i < calls; ++i) call();
  });
  // timed gives milliseconds for the whole batch. With 2000 calls, a run of 8 ms becomes 8 * 1000
  // / 2000 = 4 µs per call.
  for (double& ms : out) ms = ms * 1000 / calls;
  return out;
}

// ---- activity log -----------------------------------------------------------

void audit_queries() {
  // A fixed instant, given to both the generator and the queries, so the "last 7 days" and "last
  // 30 days" cases cover the same stretch of the trail whatever day the benchmark runs. It is read
  // as local time, so main has to settle the time zone first.
  const std::int64_t now_ms = Clock::from_local({2026, 3, 5, 18, 30, 0, 0});
  // Generated once and wrapped in a json::value here, so that neither step falls inside a timed
  // query.
  const json::value trail = bench::generate_audit_trail(now_ms);
  const std::size_t entries = trail.as_array().size();

  struct Case {
    const char* name;
    store::AuditQuery query;
  };
  // Starts from a default AuditQuery and lets the setter change it, so each case below spells out
  // just the fields in which it differs from the unfiltered query.
  const auto query = [](const std::function<void(store::AuditQuery&)>& set) {
    store::AuditQuery q;
    set(q);
    return q;
  };
  const Case cases[] = {
      {"no filter (stored order)", {}},
      {"search \"sb-00\"", query([](auto& q) { q.search = "sb-00"; })},
      {"last 7 days", query([](auto& q) { q.period = store::AuditPeriod::Last7Days; })},
      {"sort amount asc", query([](auto& q) { q.sort = store::AuditSortColumn::Amount; })},
      {"sort summary desc", query([](auto& q) {
         q.sort = store::AuditSortColumn::Summary;
         q.descending = true;
       })},
      {"all filters (search \"hsb\", booking, checkout, last 30 days, amount desc)",
       query([](auto& q) {
         q.search = "hsb";
         q.category = "booking";
         q.action = "checkout";
         q.period = store::AuditPeriod::Last30Days;
         q.sort = store::AuditSortColumn::Amount;
         q.descending = true;
       })},
  };
  for (const Case& c : cases) {
    std::size_t shown = 0;
    // The result is built and destroyed inside the lambda, so freeing the answer counts towards
    // the time. Every run repeats the same query, so the count left in shown by the last run holds
    // for all of them, and printing it also keeps the result in use.
    const auto ms = timed(9, [&](int) {
      const json::object result = store::query_audit_log(trail, c.query, now_ms);
      shown = result.at("entries").as_array().size();
    });
    print_case("audit query, " + std::to_string(entries) + " entries, " + c.name, ms, "ms",
               "; " + std::to_string(shown) + " shown");
  }
}

// ---- printed documents ------------------------------------------------------

// Check-out of a wedding party: twelve rooms for three nights, the extras of
// the stay, the restaurant tabs, a discount and the advance: 60 cost lines.
documents::DocumentDescription group_checkout_invoice() {
  using documents::CostLine;
  documents::DocumentDescription d;
  d.type = documents::document_type::kInvoice;
  d.hotel_name = kHotel;
  d.reference = "260305-HSB-0412";
  d.date = "05 March 2026";
  d.customer = documents::Customer{"Rahul Sharma", "9876543210",
                                   "14, MG Road, C-Scheme, Jaipur, Rajasthan 302001",
                                   "Aadhaar: 4821 7390 1122"};
  for (int room = 0; room < 12; ++room) {
    // Ten rooms to a floor: indexes 0 to 9 give 101 to 110, then 10 and 11 give 201 and 202.
    const std::string number = std::to_string(101 + room % 10 + 100 * (room / 10));
    d.stay.rooms.push_back(number);
    // The amount is the detail text worked out, 3 × 3,500 = 10,500. Nothing computes one from the
    // other or from d.stay.nights, so a change to the length of stay has to be made in all of
    // these places.
    d.costs.push_back({"Accommodation: Room " + number + " (Deluxe)", "3 nights × ₹3,500", 10500});
  }
  const char* const extras[] = {"Extra Bed", "Breakfast Buffet", "Airport Transfer",
                                "Laundry",   "Mini Bar",         "Decoration"};
  for (int i = 0; i < 40; ++i) {
    const int quantity = 1 + i % 4;
    d.costs.push_back(
        CostLine{"Addon: " + std::string(extras[i % 6]) + " (x" + std::to_string(quantity) + ")",
                 std::nullopt, 350.0 * quantity});
  }
  // Gives references 0031 to 0036 and amounts from 1840 to 2440. The "00" prefix is fixed text, so
  // the number after it has to keep two digits.
  for (int tab = 0; tab < 6; ++tab) {
    d.costs.push_back(CostLine{"Restaurant tab 260304-HSB-00" + std::to_string(31 + tab) + "-R",
                               "Settled with checkout", 1840.0 + 120 * tab});
  }
  d.costs.push_back(CostLine{"Discount — Wedding block", std::nullopt, 5000, true});
  d.costs.push_back(documents::advance_line(50000, "Online", "2026-03-02T08:30:00.000Z"));
  // Discounts and adjustments are held as positive amounts, and their flags make the sum subtract
  // them. Rooms give 126,000, extras 35,000 and tabs 12,840; less the 5,000 discount that is
  // 168,840 before the advance line is counted. Summing the lines keeps the total in step when one
  // of them changes.
  double total = 0;
  for (const CostLine& line : d.costs)
    total += line.is_discount || line.is_adjustment ? -line.amount : line.amount;
  d.total = total;
  d.stay.arrival = "02 Mar 2026";
  d.stay.arrival_time = "14:00";
  d.stay.checkout = "05 Mar 2026";
  d.stay.checkout_time = "11:00";
  d.stay.nights = 3;
  d.stay.purpose = "Wedding";
  d.stay.members = documents::Members{14, 12, 6};
  d.payment_mode = "Online";
  d.narration = "Group rate agreed with the family; decoration charged at cost";
  d.receptionist_name = "Priya Nair";
  return d;
}

// Crosses the two page formats with a long and a short invoice, four cases in all, so the effect
// of the number of cost lines can be told from that of the format. Descriptions and print settings
// are built outside the timed calls.
void prepared_documents() {
  const store::CompanyDetails company{kHotel, "12 Beach Road, Fort Kochi, Kerala 682001",
                                      "04842211234", "32ABCDE1234F1Z5"};
  const auto large = group_checkout_invoice();
  const auto sample = documents::sample_description(documents::document_type::kInvoice, kHotel);
  for (const char* format : {"a4", "half_a4"}) {
    const auto config = documents::builtin_print_config(format);
    // Walks over pointers rather than values: this avoids copying the descriptions into the list,
    // and the address comparison below can then tell which label to print.
    for (const auto* d : {&large, &sample}) {
      const auto us = microseconds_per_call(9, 2000, [&] {
        // Read and write are spelled out because C++20 deprecates compound assignment such as +=
        // on a volatile.
        g_sink = g_sink + documents::prepare_document(*d, config, company).size();
      });
      print_case("prepare_document, " +
                     std::string(d == &large ? "group invoice" : "sample invoice") + " (" +
                     std::to_string(d->costs.size()) + " cost lines), " + format,
                 us, "µs");
    }
  }
}

// ---- exports ----------------------------------------------------------------

// The pages of a PDF as cairo writes it: one "/Type /Page" object each.
std::size_t pdf_page_count(const std::string& pdf) {
  // The mark is also the beginning of "/Type /Pages", the page tree node, so the character after
  // each match decides: an 's' means the tree and is skipped. One "/Type /Pages" followed by two
  // "/Type /Page" objects therefore counts as 2. A match that ends exactly at the end of the text
  // is counted without looking at a following character.
  std::size_t pages = 0;
  const std::string mark = "/Type /Page";
  for (auto at = pdf.find(mark); at != std::string::npos; at = pdf.find(mark, at + 1)) {
    if (at + mark.size() >= pdf.size() || pdf[at + mark.size()] != 's') ++pages;
  }
  return pages;
}

// Each size runs as a chain: rows become a table, and that table feeds both the CSV and the PDF
// case. The order of the cases matters, because the later ones use what the last run of the first
// one left in table.
void table_exports() {
  // Taken once, so the reports of both sizes carry the same date text even if the run crosses
  // midnight.
  const std::string generated_on = documents::report_date_text(Clock::to_local(Clock::now_ms()));
  const store::CompanyDetails company{kHotel, "12 Beach Road, Fort Kochi, Kerala 682001",
                                      "04842211234", "32ABCDE1234F1Z5"};
  for (const std::size_t count : {std::size_t{1000}, std::size_t{10000}}) {
    const json::array rows = bench::generate_ledger_rows(count);
    const std::string size = std::to_string(count) + " rows × 8 columns";

    documents::ExportTable table;
    // The assignment that replaces the previous run's table belongs to the timed work.
    print_case("export rows to table, " + size,
               timed(9, [&](int) { table = documents::export_table_from_rows(rows); }), "ms");

    std::string csv;
    const auto csv_ms = timed(9, [&](int) { csv = documents::csv_file_text(table); });
    // Integer division rounds the size down: 2,047 bytes print as 1 KB.
    print_case("CSV text, " + size, csv_ms, "ms", "; " + std::to_string(csv.size() / 1024) + " KB");

    // Has to come after the export case above, since it takes the filled table. Building it here
    // keeps that step out of the PDF timing.
    const documents::TableReport report{"Ledger Statement", company, generated_on, table};
    std::string pdf;
    // The larger table gets three runs and the smaller five, which limits the time spent on the
    // longest rendering.
    const auto pdf_ms =
        timed(count > 1000 ? 3 : 5, [&](int) { pdf = documents::render_table_report_pdf(report); });
    print_case("PDF table report, " + size, pdf_ms, "ms",
               "; " + std::to_string(pdf.size() / 1024) + " KB, " +
                   std::to_string(pdf_page_count(pdf)) + " pages");
  }
}

// ---- messaging --------------------------------------------------------------

void share_messages() {
  const messaging::MessageDetails details{
      "food_order",
      "260305-HSB-0017-R",
      "Meera Krishnan",
      1234.5,
      "UPI",
      {"Paneer Butter Masala × 2 — ₹640", "Butter Naan × 4 — ₹240", "Masala Chaas × 2 — ₹140",
       "Gulab Jamun × 2 — ₹180"}};
  // Lives outside the lambda because the text left by the last timed call becomes the body of the
  // shared message below. The message case therefore has to run before the share cases.
  std::string body;
  print_case("message body, food order of 4 lines",
             microseconds_per_call(9, 20000,
                                   [&] {
                                     body = messaging::message_body(details);
                                     g_sink = g_sink + body.size();
                                   }),
             "µs");

  // Switches on all three channels, since the loop below asks for an address on each of them.
  messaging::MessagingSettings settings;
  settings.email = {true, "Receipt", "accounts@seabreeze.example"};
  settings.sms.enabled = true;
  settings.whatsapp.enabled = true;
  const messaging::ShareMessage message{details.reference, body, ""};
  // The two phone numbers differ in form on purpose of coverage: one is bare with a space in it,
  // the other carries a country code.
  const struct {
    const char* name;
    messaging::Channel channel;
    const char* recipient;
  } channels[] = {{"email", messaging::Channel::Email, "meera.krishnan@example.com"},
                  {"sms", messaging::Channel::Sms, "94470 12345"},
                  {"whatsapp", messaging::Channel::WhatsApp, "+91 94470 12345"}};
  for (const auto& c : channels) {
    print_case(std::string("share address, ") + c.name,
               microseconds_per_call(9, 20000,
                                     [&] {
                                       const auto address = messaging::share_address(
                                           c.channel, c.recipient, message, settings, kChatAddress);
                                       // Only the index of the alternative held goes into the
                                       // sink, so the loop need not know which kind of address a
                                       // channel produces.
                                       g_sink = g_sink + address.index();
                                     }),
               "µs");
  }
}

}  // namespace

int main() {
  // Comes before the first case, so that all of them run under the same allocator settings.
  roomvale::app::tune_allocator();
  // Local time as the hotel keeps it: periods and printed dates depend on it.
  if (std::getenv("TZ") == nullptr) ::setenv("TZ", "Asia/Kolkata", 1);
  ::tzset();
  // A TZ already in the environment wins over the default set above. It is printed because it
  // shifts the local times behind the periods and dates, so two outputs compare best when this
  // line agrees.
  std::printf("Roomvale documents benchmark (TZ %s)\n\n", std::getenv("TZ"));
  audit_queries();
  std::printf("\n");
  prepared_documents();
  std::printf("\n");
  table_exports();
  std::printf("\n");
  share_messages();
  // The peak covers the whole process and not a single case, hence its place after the last one.
  std::printf("\npeak resident memory: %.0f MB\n", peak_rss_mb());
  return 0;
}
