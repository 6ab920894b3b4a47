// The Activity Log's query: filters, periods in local time, order and the
// entry texts.
#include "core/store/audit_query.hpp"

#include <ctime>
#include <limits>
#include <optional>
#include <set>

#include "core/common/clock.hpp"
#include "core/common/command_error.hpp"
#include "core/store/store_commands.hpp"
#include "tests/store/store_test_env.hpp"

namespace roomvale::store::testing {
namespace {

namespace json = boost::json;

// Local time is India's (UTC+5:30), so a local day and a UTC day differ.
class AuditQueryTest : public StoreTest {
 protected:
  // Midnight on 14 March in India is 18:30 UTC on 13 March, so a filter that cut days in UTC would
  // put today_first_ms into yesterday. The zone has to be set before the first local time is
  // converted.
  void SetUp() override {
    StoreTest::SetUp();
    set_env("TZ", "Asia/Kolkata");
    ::tzset();
  }

  // Saturday 14 Mar 2026, 10:00 local.
  static std::int64_t now() { return Clock::from_local({2026, 3, 14, 10, 0, 0, 0}); }

  // Takes a local time and stores it as UTC text. The given fields replace the defaults or add to
  // them. An entry without its own summary reads "Entry " plus its id, which the search and sort
  // cases below make use of.
  static json::object entry(const char* id, const LocalDateTime& when, json::object fields = {}) {
    json::object e{{"id", id},
                   {"timestamp", Clock::iso_utc(Clock::from_local(when))},
                   {"category", "booking"},
                   {"action", "update"},
                   {"summary", std::string("Entry ") + id}};
    for (auto& field : fields) e[field.key()] = field.value();
    return e;
  }

  // Keeps the order of the answer, so comparing ids checks both which entries came back and how
  // they were sorted. It throws on an entry without a text id.
  static std::vector<std::string> ids(const json::object& answer) {
    std::vector<std::string> out;
    for (const auto& e : answer.at("entries").as_array()) out.emplace_back(e.at("id").as_string());
    return out;
  }

  // Passes the fixed now(), so the periods do not depend on the day the test is run.
  static std::vector<std::string> ids_of(const json::array& logs, const AuditQuery& query) {
    return ids(query_audit_log(logs, query, now()));
  }
};

using Ids = std::vector<std::string>;

// The presets end at 23:59:59.999, a custom period at 23:59:59.000.
TEST_F(AuditQueryTest, PeriodsRunFromLocalMidnightToTheEndOfTodayBothEndsIncluded) {
  // Stored newest first. The dated entries sit close to either side of the period limits, so a
  // limit that is off by a day or by its last second changes a list below. The last two have no
  // usable time and must drop out of every period.
  const json::array logs{
      entry("tomorrow", {2026, 3, 15, 0, 0, 0, 0}),
      entry("today_last_ms", {2026, 3, 14, 23, 59, 59, 999}),
      entry("today_last_second", {2026, 3, 14, 23, 59, 59, 0}),
      entry("today_first_ms", {2026, 3, 14, 0, 0, 0, 0}),
      entry("yesterday_last_ms", {2026, 3, 13, 23, 59, 59, 999}),
      entry("six_days_ago_midnight", {2026, 3, 8, 0, 0, 0, 0}),
      entry("seven_days_ago_2359", {2026, 3, 7, 23, 59, 0, 0}),
      entry("29_days_ago_midnight", {2026, 2, 13, 0, 0, 0, 0}),
      entry("30_days_ago_last_ms", {2026, 2, 12, 23, 59, 59, 999}),
      entry("30_days_ago_last_second", {2026, 2, 12, 23, 59, 59, 0}),
      json::object{{"id", "unreadable_time"}, {"timestamp", "last Tuesday"}},
      json::object{{"id", "no_time"}},
  };
  struct Case {
    AuditPeriod period;
    const char* from;
    const char* to;
    Ids expected;
  };
  // Today counts as one of the days: seven days run from 8 to 14 March, thirty from 13 February
  // (16 days in February and 14 in March). In a custom period an empty end is open, so "tomorrow"
  // shows up when no last day is given. A first day after the last one gives an empty list, not an
  // error.
  const Case cases[] = {
      {AuditPeriod::Today, "", "", {"today_last_ms", "today_last_second", "today_first_ms"}},
      {AuditPeriod::Last7Days,
       "",
       "",
       {"today_last_ms", "today_last_second", "today_first_ms", "yesterday_last_ms",
        "six_days_ago_midnight"}},
      {AuditPeriod::Last30Days,
       "",
       "",
       {"today_last_ms", "today_last_second", "today_first_ms", "yesterday_last_ms",
        "six_days_ago_midnight", "seven_days_ago_2359", "29_days_ago_midnight"}},
      {AuditPeriod::Custom,
       "2026-03-07",
       "2026-03-08",
       {"six_days_ago_midnight", "seven_days_ago_2359"}},
      {AuditPeriod::Custom,
       "2026-03-14",
       "",
       {"tomorrow", "today_last_ms", "today_last_second", "today_first_ms"}},
      {AuditPeriod::Custom, "2026-03-14", "2026-03-14", {"today_last_second", "today_first_ms"}},
      {AuditPeriod::Custom, "", "2026-02-12", {"30_days_ago_last_second"}},
      {AuditPeriod::Custom, "2026-03-14", "2026-03-13", {}},
  };
  for (const auto& c : cases) {
    AuditQuery query;
    query.period = c.period;
    query.from = c.from;
    query.to = c.to;
    EXPECT_EQ(ids_of(logs, query), c.expected)
        << static_cast<int>(c.period) << " " << c.from << ".." << c.to;
  }
  // All time shows everything, undated entries too, in the stored order.
  const auto all = query_audit_log(logs, {}, now());
  // Ten dated entries plus the two without a usable time.
  EXPECT_EQ(all.at("total"), 12);
  EXPECT_EQ(all.at("entries").as_array().size(), 12u);
}

// The limit includes its own instant. Entries without a time cannot be called later, so they stay
// in. The total is taken after this cut but before the search.
TEST_F(AuditQueryTest, EntriesRecordedAfterAsOfAreLeftOutAndNotCounted) {
  const LocalDateTime opened{2026, 3, 14, 9, 30, 0, 0};
  const json::array logs{
      entry("later", {2026, 3, 14, 9, 30, 0, 1}),
      entry("at_opening", opened),
      entry("earlier", {2026, 3, 13, 18, 0, 0, 0}),
      json::object{{"id", "undated"}, {"summary", "Entry undated"}},
  };
  // A double, as the query takes its limit in that form.
  const double at_opening = static_cast<double>(Clock::from_local(opened));
  struct Case {
    std::optional<double> as_of;
    const char* search;
    Ids expected;
    int total;
  };
  // One less than the opening time already drops at_opening, leaving two. The search "entry l"
  // would match just "Entry later", which lies past the limit, so the list is empty while the
  // total still says 3.
  const Case cases[] = {
      {std::nullopt, "", {"later", "at_opening", "earlier", "undated"}, 4},
      {at_opening, "", {"at_opening", "earlier", "undated"}, 3},
      {at_opening - 1, "", {"earlier", "undated"}, 2},
      {at_opening, "entry l", {}, 3},  // filtered out, yet not counted either
  };
  for (const auto& c : cases) {
    AuditQuery query;
    query.as_of = c.as_of;
    query.search = c.search;
    const auto answer = query_audit_log(logs, query, now());
    EXPECT_EQ(ids(answer), c.expected) << c.as_of.value_or(-1) << " " << c.search;
    EXPECT_EQ(answer.at("total"), c.total) << c.as_of.value_or(-1) << " " << c.search;
  }
}

TEST_F(AuditQueryTest, ACustomDateMustBeACalendarDate) {
  // These guard against lenient reading. "2026-02-30" has the right shape but no such day exists,
  // "2026-03-1x" would pass as the 1st if reading stopped at the x, and "-026-03-14" has the right
  // length but a sign in the year. Unlike the daily backup time, a date is not trimmed.
  for (const char* bad : {"14-03-2026", "2026-3-14", "2026-02-30", "2026-13-01", "2026-03-1x",
                          " 2026-03-14", "-026-03-14"}) {
    AuditQuery query;
    query.period = AuditPeriod::Custom;
    query.from = bad;
    try {
      // The log is empty, so the date has to be checked up front and not while entries are
      // compared with it.
      query_audit_log(json::array{}, query, now());
      // Reached only when nothing was thrown. It records the failure and lets the loop go on to
      // the remaining dates.
      ADD_FAILURE() << bad << " was accepted";
    } catch (const CommandError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Invalid) << bad;
      EXPECT_STREQ(e.what(), "Dates must be given as yyyy-MM-dd") << bad;
    }
  }
}

TEST_F(AuditQueryTest, SearchLooksAtTheTextsInLowerCaseAndFiltersAreExact) {
  const LocalDateTime t{2026, 3, 14, 9, 0, 0, 0};
  // Each searched word is placed in one field, so a match shows which field was looked at.
  // "removed" has the action "delete" but no such word in its summary, and the names of by_priya
  // appear nowhere else.
  const json::array logs{
      entry("removed", t, {{"action", "delete"}, {"summary", "Booking B7 removed"}}),
      entry("guest", t,
            {{"category", "customer"}, {"summary", "Guest Deepa updated"}, {"entityId", "C-88"}}),
      entry("by_priya", t,
            {{"category", "system"},
             {"action", "config"},
             {"summary", "Settings changed"},
             {"performedBy", {{"displayName", "Priya Nair"}, {"username", "front.desk"}}}}),
      entry("other", t, {{"category", "system"}, {"action", "other"}, {"summary", "Repair run"}}),
  };
  struct Case {
    const char* search;
    const char* category;
    const char* action;
    Ids expected;
  };
  // Search ignores case and finds parts of words, so "DEL" matches "delete". The category and
  // action filters want the whole value in its stored case, so "System" and "othe" find nothing.
  // In the last row "e" occurs in other entries too, and the category narrows the list to guest.
  const Case cases[] = {
      {"delete", "", "", {"removed"}},  // the action, whatever the summary says
      {"DEL", "", "", {"removed"}},
      {"b7 REMOVED", "", "", {"removed"}},  // the summary
      {"c-88", "", "", {"guest"}},          // the entity id
      {"customer", "", "", {"guest"}},      // the category
      {"PRIYA", "", "", {"by_priya"}},      // the performer's name
      {"front.", "", "", {"by_priya"}},     // and user name
      {"nobody", "", "", {}},
      {"", "system", "", {"by_priya", "other"}},
      {"", "System", "", {}},
      {"", "", "config", {"by_priya"}},
      {"", "", "othe", {}},
      {"", "system", "other", {"other"}},
      {"e", "customer", "", {"guest"}},
  };
  for (const auto& c : cases) {
    AuditQuery query;
    query.search = c.search;
    query.category = c.category;
    query.action = c.action;
    const auto answer = query_audit_log(logs, query, now());
    EXPECT_EQ(ids(answer), c.expected) << c.search << "|" << c.category << "|" << c.action;
    // The total counts the trail before search and filters, so it stays 4 even where the list is
    // empty.
    EXPECT_EQ(answer.at("total"), 4);
  }
}

TEST_F(AuditQueryTest, SortingPutsEmptyValuesLastInBothDirectionsAndKeepsTiesInStoredOrder) {
  // The hours fall from a to f, so sorting by time in descending order gives back the stored
  // order.
  const auto at = [](int hour) { return LocalDateTime{2026, 3, 14, hour, 0, 0, 0}; };
  const json::object priya{{"displayName", "priya"}};
  const json::object arun{{"displayName", "Arun"}};
  // The mixed capitals matter: by plain character codes "Cherry" would come before "apple". The
  // entry f has no summary of its own and sorts as "Entry f". The performer of d has an id but no
  // display name, which counts as empty.
  const json::array logs{
      entry("a", at(9), {{"amount", 200}, {"summary", "banana"}, {"performedBy", priya}}),
      entry("b", at(8), {{"summary", ""}}),
      entry("c", at(7), {{"amount", 1500}, {"summary", "Cherry"}, {"performedBy", arun}}),
      entry("d", at(6), {{"amount", 200}, {"summary", "apple"}, {"performedBy", {{"id", "u1"}}}}),
      entry("e", at(5), {{"amount", nullptr}, {"summary", "Apple"}}),
      entry("f", at(4), {{"amount", 10.5}, {"performedBy", arun}}),
      json::object{{"id", "g"}, {"summary", "banana"}},  // no timestamp
  };
  struct Case {
    AuditSortColumn column;
    bool descending;
    Ids expected;
  };
  // Descending is not the ascending list turned round. For amounts, a and d tie at 200 and keep
  // that order both ways, and b, e and g, which have no amount, stay at the end. Without a column
  // the direction has no effect.
  const Case cases[] = {
      // 200 before 1500: numbers as numbers.
      {AuditSortColumn::Amount, false, {"f", "a", "d", "c", "b", "e", "g"}},
      {AuditSortColumn::Amount, true, {"c", "a", "d", "f", "b", "e", "g"}},
      {AuditSortColumn::Summary, false, {"d", "e", "a", "g", "c", "f", "b"}},
      {AuditSortColumn::Summary, true, {"f", "c", "a", "g", "d", "e", "b"}},
      {AuditSortColumn::PerformedBy, false, {"c", "f", "a", "b", "d", "e", "g"}},
      {AuditSortColumn::PerformedBy, true, {"a", "c", "f", "b", "d", "e", "g"}},
      {AuditSortColumn::When, false, {"f", "e", "d", "c", "b", "a", "g"}},
      {AuditSortColumn::When, true, {"a", "b", "c", "d", "e", "f", "g"}},
      {AuditSortColumn::None, true, {"a", "b", "c", "d", "e", "f", "g"}},
  };
  for (const auto& c : cases) {
    AuditQuery query;
    query.sort = c.column;
    query.descending = c.descending;
    EXPECT_EQ(ids_of(logs, query), c.expected)
        << static_cast<int>(c.column) << (c.descending ? " desc" : " asc");
  }
}

TEST_F(AuditQueryTest, EachEntryIsShownAsStoredPlusItsLabelAndLocalTimes) {
  // Nested values and a null inside, to show that the metadata is passed on as it is.
  const json::object metadata{{"bookingIds", json::array{"B1", "B2"}},
                              {"totals", {{"before", 1200.75}, {"after", nullptr}}}};
  // The field legacyField stands for something the view has no use for; it must still come
  // through. The 250 milliseconds do not appear in the shown time.
  json::object stored = entry(
      "x", {2026, 3, 5, 9, 7, 3, 250},
      {{"category", "ledger"}, {"amount", 99.5}, {"metadata", metadata}, {"legacyField", true}});
  json::object unknown = entry("y", {2026, 1, 1, 0, 0, 0, 0}, {{"category", "Night audit"}});
  // The timestamp is a number instead of text, so it cannot be read and the entry counts as
  // undated.
  json::object undated{{"id", "z"}, {"timestamp", 12345}};
  // Items that are not objects are skipped and not counted: five items give a total of 3.
  const json::array logs{stored, "not an entry", unknown, 42, undated};

  const auto answer = query_audit_log(logs, {}, now());
  EXPECT_EQ(answer.at("total"), 3);
  const auto& entries = answer.at("entries").as_array();
  ASSERT_EQ(entries.size(), 3u);

  // Built from the stored entry plus four added keys. Comparing whole objects also catches a key
  // that was lost or one that should not be there.
  json::object expected = stored;
  expected["categoryLabel"] = "Ledger";
  expected["date"] = "05 Mar 2026";
  expected["time"] = "09:07:03";
  expected["stamp"] = "05 Mar 2026 09:07:03";
  EXPECT_EQ(entries[0], expected);
  EXPECT_EQ(entries[0].at("metadata"), metadata);

  // 1 Jan 00:00 in India is still 31 Dec in UTC.
  EXPECT_EQ(entries[1].at("stamp"), "01 Jan 2026 00:00:00");
  // A category without a known label is shown under its own name; without a category the label is
  // an empty text, so the key can be relied on.
  EXPECT_EQ(entries[1].at("categoryLabel"), "Night audit");
  EXPECT_EQ(entries[2].at("categoryLabel"), "");
  EXPECT_EQ(entries[2].at("date"), "");
  EXPECT_EQ(entries[2].at("stamp"), "");

  // A null document is treated as an empty trail and gives the usual answer shape rather than an
  // error.
  EXPECT_EQ(query_audit_log(json::value(nullptr), {}, now()),
            json::object({{"total", 0}, {"entries", json::array{}}}));
}

// An older or restored document may hold other kinds where texts and
// numbers belong; the view gets texts and finite numbers, and the search,
// the filters and the order see what the view shows.
TEST_F(AuditQueryTest, FieldsOfOtherKindsAreShownSearchedAndSortedAsTexts) {
  const LocalDateTime t{2026, 3, 14, 9, 0, 0, 0};
  const json::object metadata{{"ids", json::array{1, 2}}};
  // Nearly every field holds the wrong kind. The amount is the text "150", which looks like a
  // number but must not be taken for one.
  json::object odd = entry(
      "odd", t,
      {{"summary", 42},
       {"entityId", 7},
       {"action", json::object{{"kind", "x"}}},
       {"category", true},
       {"amount", "150"},
       {"metadata", metadata},
       {"performedBy", {{"displayName", 5}, {"username", nullptr}, {"role", json::array{"a"}}}}});
  // Written out by hand because entry() would fill in the category and action that have to be
  // missing here. The infinite amount is a number, but not a finite one.
  json::object bare{{"id", "bare"},
                    {"timestamp", Clock::iso_utc(Clock::from_local(t))},
                    {"summary", nullptr},
                    {"entityId", nullptr},
                    {"amount", std::numeric_limits<double>::infinity()},
                    {"performedBy", "admin"}};
  const json::array logs{
      odd,
      bare,
      entry("plain", t, {{"summary", "Apple"}, {"amount", 200}, {"performedBy", {{"id", "u1"}}}}),
      entry("big", t, {{"summary", "banana"}, {"amount", 1500}}),
  };

  const auto all = query_audit_log(logs, {}, now()).at("entries").as_array();
  ASSERT_EQ(all.size(), 4u);
  const json::object& shown_odd = all[0].as_object();
  EXPECT_EQ(shown_odd.at("summary"), "42");
  EXPECT_EQ(shown_odd.at("entityId"), "7");
  // Objects and arrays turn into their compact JSON text, which is also what the search sees.
  EXPECT_EQ(shown_odd.at("action"), R"({"kind":"x"})");
  EXPECT_EQ(shown_odd.at("category"), "true");
  EXPECT_EQ(shown_odd.at("categoryLabel"), "true");
  // An amount that is not a finite number is left out rather than shown as 0 or as text.
  EXPECT_FALSE(shown_odd.contains("amount"));
  EXPECT_EQ(shown_odd.at("metadata"), metadata);
  // A performer object comes out with four texts, whatever it held: the 5 becomes "5", the null
  // username and the absent id become empty.
  EXPECT_EQ(
      shown_odd.at("performedBy"),
      json::object({{"displayName", "5"}, {"username", ""}, {"role", R"(["a"])"}, {"id", ""}}));
  // Summary, category and action are filled with empty texts when null or absent. The entity id,
  // the amount and the performer are left out instead, and a performer that is plain text counts
  // as none.
  const json::object& shown_bare = all[1].as_object();
  EXPECT_EQ(shown_bare.at("summary"), "");
  EXPECT_EQ(shown_bare.at("category"), "");
  EXPECT_EQ(shown_bare.at("action"), "");
  for (const char* absent : {"entityId", "amount", "performedBy"}) {
    EXPECT_FALSE(shown_bare.contains(absent)) << absent;
  }
  EXPECT_EQ(all[2].at("performedBy"),
            json::object({{"id", "u1"}, {"displayName", ""}, {"username", ""}, {"role", ""}}));
  EXPECT_EQ(all[2].at("amount"), 200);

  struct Case {
    const char* search;
    const char* category;
    AuditSortColumn sort;
    bool descending;
    Ids expected;
  };
  // The search finds "kind" inside the JSON text of the action, and the filter "true" matches a
  // category stored as a boolean. In the performer order only odd has a display name, "5", so the
  // other three follow in stored order.
  const Case cases[] = {
      {"kind", "", AuditSortColumn::None, false, {"odd"}},
      {"42", "", AuditSortColumn::None, false, {"odd"}},
      {"", "true", AuditSortColumn::None, false, {"odd"}},
      // "42" is a text among texts; "150" and infinity are no amounts.
      {"", "", AuditSortColumn::Summary, false, {"odd", "plain", "big", "bare"}},
      {"", "", AuditSortColumn::Amount, false, {"plain", "big", "odd", "bare"}},
      {"", "", AuditSortColumn::Amount, true, {"big", "plain", "odd", "bare"}},
      {"", "", AuditSortColumn::PerformedBy, false, {"odd", "bare", "plain", "big"}},
  };
  for (const auto& c : cases) {
    AuditQuery query;
    query.search = c.search;
    query.category = c.category;
    query.sort = c.sort;
    query.descending = c.descending;
    EXPECT_EQ(ids_of(logs, query), c.expected)
        << c.search << "|" << c.category << "|" << static_cast<int>(c.sort);
  }
}

TEST_F(AuditQueryTest, TheCommandNeedsViewActivityAndReadsTheStoredTrail) {
  // The entries appended below are stamped by this clock, which puts them inside "today" and makes
  // their time 10:00:00.
  Clock::set_source_for_tests([] { return now(); });
  auto store = make_store();
  store->initialize();
  store->append_audit_log({{"category", "booking"}, {"action", "delete"}, {"summary", "B1"}});
  store->append_audit_log({{"category", "system"}, {"action", "config"}, {"summary", "Backup"}});

  bridge::Registry registry;
  add_store_commands(registry, *store);
  std::set<std::string> granted;
  // The gate looks at granted by reference on each call, so inserting a permission later takes
  // effect without setting the gate again.
  registry.set_permission_gate([&granted](const std::string& p) { return granted.contains(p); });
  // A complete set of arguments; the cases below copy it and change one value. An empty sortColumn
  // means the stored order.
  json::object args{
      {"search", "del"}, {"category", ""}, {"action", ""},     {"period", "today"},
      {"from", ""},      {"to", ""},       {"sortColumn", ""}, {"sortDirection", "asc"}};

  // The same arguments succeed once view_activity is granted, so the permission is the sole reason
  // for this refusal.
  EXPECT_EQ(registry.call("audit_log_query", args, bridge::kWebView).kind, ErrorKind::Denied);
  granted.insert("view_activity");
  const auto answer = registry.call("audit_log_query", args, bridge::kWebView);
  ASSERT_TRUE(answer.ok) << answer.error;
  // Both entries count, but "del" matches the action of the first alone, so the list holds just
  // B1.
  EXPECT_EQ(answer.result.at("total"), 2);
  ASSERT_EQ(answer.result.at("entries").as_array().size(), 1u);
  EXPECT_EQ(answer.result.at("entries").at(0).at("summary"), "B1");
  EXPECT_EQ(answer.result.at("entries").at(0).at("time"), "10:00:00");

  // Both were recorded at now(): a list opened a moment earlier holds neither.
  json::object earlier = args;
  earlier["asOf"] = static_cast<double>(now() - 1);
  const auto before = registry.call("audit_log_query", earlier, bridge::kWebView);
  ASSERT_TRUE(before.ok) << before.error;
  EXPECT_EQ(before.result.at("total"), 0);
  // Equal to the recording time, so both entries are in again. It is passed as an integer here and
  // as a double above, and the command takes either.
  earlier["asOf"] = now();
  EXPECT_EQ(registry.call("audit_log_query", earlier, bridge::kWebView).result.at("total"), 2);

  // Unknown choices are refused, not replaced by a default. "id" is a real field of an entry but
  // not a column to sort by.
  for (const auto& [key, value] : {std::pair{"period", "yesterday"}, std::pair{"sortColumn", "id"},
                                   std::pair{"sortDirection", "up"}}) {
    json::object bad = args;
    bad[key] = value;
    const auto refused = registry.call("audit_log_query", bad, bridge::kWebView);
    EXPECT_EQ(refused.kind, ErrorKind::Invalid) << key;
    EXPECT_TRUE(refused.error.starts_with("Unknown ")) << refused.error;
  }
}

}  // namespace
}  // namespace roomvale::store::testing
