/*
 * Finds bookings and rooms whose states contradict each other and repairs the two kinds that need
 * no operator judgement. Both the audit and the repair go through find_issues, so the ids the
 * audit shows are the ones the repair matches against. The repair runs the search again on the
 * document it is given, edits copies of the room and booking lists, and returns them as
 * replacements. A caller may pass in a ready balance index; otherwise one is built for the
 * duration of the search.
 */
#include "core/frontoffice/maintenance/maintenance_repair.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/common/refuse.hpp"
#include "core/store/records/booking.hpp"
#include "core/store/records/catalogue.hpp"
#include "core/store/records/document_keys.hpp"
#include "core/store/records/field_views.hpp"
#include "core/store/records/json_fields.hpp"
#include "core/store/records/record_list.hpp"

namespace roomvale::frontoffice {
namespace {

namespace json = boost::json;
using namespace store;

constexpr std::string_view kStuckRoom = "stuck_occupied_room";
constexpr std::string_view kUnfinished = "unfinished_checkout";
constexpr std::string_view kNoLedger = "missing_checkout_ledger";
constexpr std::string_view kInvalidRoom = "invalid_room_reference";
// These two prefixes both build the issue ids and decide which ticked ids count as fixable, so the
// two uses must stay in step. The manual kinds use inline prefixes because nothing tests for them.
constexpr std::string_view kStuckPrefix = "stuck_room_";
constexpr std::string_view kUnfinishedPrefix = "unfinished_";

// One finding. `kind` views one of the constants above, so it outlives the search; `target` is
// what the repair looks up, and `shown` is the object the audit passes on.
struct Issue {
  std::string id;
  std::string_view kind;
  std::string target;  // the room or booking id
  json::object shown;
};

json::object shown(const std::string& id, std::string_view kind, std::string_view severity,
                   std::string title, std::string detail, std::string_view action, bool auto_fix) {
  return {{"id", id},         {"kind", kind},     {"severity", severity}, {"title", title},
          {"detail", detail}, {"action", action}, {"autoFix", auto_fix}};
}

// Collects the findings in four groups and joins them in a fixed order: stuck rooms, unfinished
// check-outs, missing ledgers, invalid rooms. One booking can appear twice, for instance as
// unfinished and with a deleted room.
std::vector<Issue> find_issues(const json::object& document, const CheckoutBalanceIndex* balances) {
  std::optional<CheckoutBalanceIndex> built;
  // `built` lives until the function returns, so the reference to its booking ids taken next stays
  // valid.
  if (balances == nullptr) balances = &built.emplace(checkout_balance_index(document));
  const auto& with_balance = balances->booking_ids;
  const auto& rooms = record_list(document, key::kRooms);
  const auto& bookings = record_list(document, key::kBookings);
  // Views into the document: the whole pass reads without copying ids.
  std::unordered_set<std::string> held_rooms;
  // These views point into the document's own ids, so the document must not change while the set
  // is in use.
  std::unordered_set<std::string_view> room_ids;
  room_ids.reserve(rooms.size());
  for (const auto& entry : rooms)
    if (const auto* room = entry.if_object()) room_ids.insert(record_id_view(*room));
  for (const auto& entry : bookings) {
    const auto* booking = entry.if_object();
    if (booking == nullptr ||
        text_view(*booking, booking_field::kStatus) != booking_status::kCheckedIn)
      continue;
    // Only checked-in bookings hold a room. An occupied room named solely by an advance booking is
    // therefore still reported as stuck.
    for (auto& room_id : booking_room_ids(*booking)) held_rooms.insert(std::move(room_id));
  }

  std::vector<Issue> stuck, unfinished, no_ledger, invalid;
  for (const auto& entry : rooms) {
    const auto* room = entry.if_object();
    if (room == nullptr || room_status_of(*room) != room_status::kOccupied) continue;
    const std::string id = record_id(*room);
    if (held_rooms.count(id) > 0) continue;
    const std::string issue_id = std::string(kStuckPrefix) + id;
    stuck.push_back({issue_id, kStuckRoom, id,
                     shown(issue_id, kStuckRoom, "critical",
                           "Room " + room_number(*room) + " is stuck OCCUPIED",
                           "No checked-in booking references this room. Clicking it in Reception "
                           "does nothing. Most likely caused by an interrupted checkout that wrote "
                           "transactions but not the room status update.",
                           "Reset room to Available", true)});
  }
  for (const auto& entry : bookings) {
    const auto* booking = entry.if_object();
    if (booking == nullptr) continue;
    const std::string_view status = text_view(*booking, booking_field::kStatus);
    // Bookings in other states can match none of the three checks below, so they are dropped
    // before their id is copied.
    if (status != booking_status::kCheckedIn && status != booking_status::kCheckedOut &&
        status != booking_status::kAdvance)
      continue;
    const std::string id = record_id(*booking);
    const bool has_balance = with_balance.count(id) > 0;
    // Checked-in with a balance posting means the money was recorded but the status was not;
    // checked-out without one, tested next, is the reverse. A booking can match only one of the
    // two.
    if (status == booking_status::kCheckedIn && has_balance) {
      const std::string issue_id = std::string(kUnfinishedPrefix) + id;
      unfinished.push_back(
          {issue_id, kUnfinished, id,
           shown(issue_id, kUnfinished, "critical",
                 "Booking " + id + " has checkout transactions but status is still 'checked-in'",
                 "Ledger entries were posted but the booking status flip never landed — so this "
                 "booking is invisible in checkout history. Likely caused by power loss between "
                 "writes.",
                 "Mark booking as checked-out", true)});
    }
    if (status == booking_status::kCheckedOut && !has_balance) {
      const std::string issue_id = "noledger_" + id;
      no_ledger.push_back(
          {issue_id, kNoLedger, id,
           shown(issue_id, kNoLedger, "critical",
                 "Booking " + id + " is checked-out but has no revenue ledger entry",
                 "Booking shows as completed but no income was posted. This is unrecoverable "
                 "without operator input — manually create a Journal voucher with the correct "
                 "amount.",
                 "Manual review", false)});
    }
    // A checked-out booking is left out here, so deleting a room after a stay has ended raises no
    // warning.
    if (status == booking_status::kCheckedIn || status == booking_status::kAdvance) {
      std::string missing;
      std::size_t count = 0;
      for (const auto& room_id : booking_room_ids(*booking)) {
        if (room_ids.count(std::string_view(room_id)) > 0) continue;
        // The separator goes in from the second id on: two missing rooms r1 and r2 give "r1, r2"
        // and a count of 2.
        missing += (count++ > 0 ? ", " : "") + room_id;
      }
      if (count == 0) continue;
      const std::string issue_id = "invalidroom_" + id;
      invalid.push_back(
          {issue_id, kInvalidRoom, id,
           shown(issue_id, kInvalidRoom, "warning",
                 "Booking " + id + " references " + std::to_string(count) + " deleted room(s)",
                 "Room IDs not found in the rooms list: " + missing +
                     ". The booking is still valid but those room slots are gone.",
                 "Manual review", false)});
    }
  }
  std::vector<Issue> all = std::move(stuck);
  for (auto* group : {&unfinished, &no_ledger, &invalid})
    for (auto& issue : *group) all.push_back(std::move(issue));
  return all;
}

// Looks at the start of the id only. An id for a room that is no longer stuck passes here and is
// then skipped by the repair, which returns an empty result rather than refusing.
bool names_fixable_kind(const std::string& id) {
  return id.rfind(kStuckPrefix, 0) == 0 || id.rfind(kUnfinishedPrefix, 0) == 0;
}

}  // namespace

json::object booking_repair_audit(const json::object& document,
                                  const CheckoutBalanceIndex* balances) {
  auto issues = find_issues(document, balances);
  std::size_t counts[3] = {0, 0, 0};
  json::array shown_issues;
  shown_issues.reserve(issues.size());
  for (auto& issue : issues) {
    // Invalid room references appear in the issue list but have no tally in the summary text.
    if (issue.kind == kStuckRoom) ++counts[0];
    if (issue.kind == kUnfinished) ++counts[1];
    if (issue.kind == kNoLedger) ++counts[2];
    // Only the `shown` member is moved out; the vector keeps its size, so the empty test for the
    // summary still holds.
    shown_issues.push_back(std::move(issue.shown));
  }
  const std::string summary = issues.empty()
                                  ? "No booking / room inconsistencies found — all good."
                                  : "Stuck rooms: " + std::to_string(counts[0]) +
                                        " · Unfinished: " + std::to_string(counts[1]) +
                                        " · Missing ledgers: " + std::to_string(counts[2]);
  return {{"issues", std::move(shown_issues)}, {"summary", summary}};
}

RepairResult booking_repair_apply(const json::object& document,
                                  const std::vector<std::string>& issue_ids,
                                  const CheckoutBalanceIndex* balances) {
  if (std::none_of(issue_ids.begin(), issue_ids.end(), names_fixable_kind))
    refuse("Pick at least one auto-fixable issue.");
  // As a set, an id ticked twice is applied once.
  const std::unordered_set<std::string> ticked(issue_ids.begin(), issue_ids.end());
  // Edits go to these copies, while the search below reads the untouched document. An earlier fix
  // in the loop therefore cannot add or remove later findings.
  json::array rooms = record_list(document, key::kRooms);
  json::array bookings = record_list(document, key::kBookings);
  RepairResult result;
  // Changes a room's status and records its number together, so the reported rooms match the edits
  // made.
  const auto set_room = [&](json::object& room, std::string_view status) {
    room[catalogue_field::kStatus] = status;
    result.rooms.push_back(json::value(room_number(room)));
  };
  for (const auto& issue : find_issues(document, balances)) {
    if (ticked.count(issue.id) == 0) continue;
    if (issue.kind == kStuckRoom) {
      // The lookup can be dereferenced because the target came from the same document, and the
      // loop changes statuses without removing records or altering ids.
      set_room(rooms[*record_index(rooms, issue.target)].as_object(), room_status::kAvailable);
    } else if (issue.kind == kUnfinished) {
      auto& booking = bookings[*record_index(bookings, issue.target)].as_object();
      booking[booking_field::kStatus] = booking_status::kCheckedOut;
      result.bookings.push_back(json::value(issue.target));
      for (auto& entry : rooms) {
        auto* room = entry.if_object();
        // Rooms of a finished stay go to cleaning, not straight to available. Testing for occupied
        // on the working copy means a room shared by two unfinished bookings is changed and
        // reported once.
        if (room != nullptr && booking_lists_room(booking, record_id(*room)) &&
            room_status_of(*room) == room_status::kOccupied)
          set_room(*room, room_status::kCleaning);
      }
    } else {
      // A ticked issue that needs manual review is passed over and does not count as applied.
      continue;
    }
    result.kinds.emplace_back(issue.kind);
    ++result.applied;
  }
  // Both lists are returned even if only rooms changed; with nothing applied, `set` stays empty
  // and there is nothing to write.
  if (result.applied > 0) {
    result.set[key::kRooms] = std::move(rooms);
    result.set[key::kBookings] = std::move(bookings);
  }
  return result;
}

}  // namespace roomvale::frontoffice
