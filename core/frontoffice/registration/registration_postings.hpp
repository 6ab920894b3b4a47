#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "core/frontoffice/registration/registration_charges.hpp"
#include "core/store/audit_logger.hpp"

// What a registration posts besides the booking: the advance in the books,
// its re-sync on an update, the rebuilt entries of a finished stay, and the
// stock its add-ons use. Each works on the lists the registration's one
// write commits, so it lands with the booking or not at all.
namespace roomvale::frontoffice {

// An audit entry to add in the same write.
struct AuditNote {
  std::string category, action, summary;
  store::AuditOptions options;
};

struct PostingContext {
  const boost::json::object& saved;   // the booking as it will be stored
  const boost::json::object* stored;  // the booking before the save; null when new
  std::string guest_name;             // "Guest" when blank
  std::string phone;
  FormCharges charges;  // of the saved selection
  std::int64_t now_ms = 0;
};

struct PostingResult {
  boost::json::array transactions;
  std::vector<AuditNote> audit;
  std::vector<std::string> notices;
};

// Postings 1 to 3 in their order, on `transactions` (the stored list):
// a new booking's advance; the advance re-sync of an update that involves
// a reservation or changes a stay's rounded advance; the rebuild of every
// entry of a checked-out booking.
PostingResult post_registration_ledgers(boost::json::array transactions,
                                        const PostingContext& context);

// The add-on deduction: each linked add-on whose quantity grew by d lowers
// its item's `currentStock` by d (not below 0), logs it, and posts its
// worth d × `lastPrice` in whole rupees as a consumption pair when the item
// has a ledger, ahead of the other `transactions` (changed in place: the
// list is the whole books). Previous quantities come from `context.stored`.
struct StockChange {
  bool changed = false;
  boost::json::array inventory, logs;
};
StockChange deduct_addon_stock(const boost::json::object& document,
                               boost::json::array& transactions, const PostingContext& context);

}  // namespace roomvale::frontoffice
