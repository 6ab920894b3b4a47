#pragma once
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/frontoffice/checkout/checkout_folio.hpp"
#include "core/frontoffice/registration/registration_postings.hpp"

// Finalising a check-out as one change of the document: the entries, the
// booking, its rooms, the chosen tabs and the audit entries land together
// or not at all.
namespace roomvale::frontoffice {

struct FinalizeContext {
  std::int64_t now_ms = 0;
  // The stored audit entry for a note; nullopt when it cannot be made (the
  // check-out goes ahead without it).
  std::function<std::optional<boost::json::object>(const AuditNote&)> audit_entry;
};

struct FinalizedCheckout {
  boost::json::object set;      // every key the write commits
  boost::json::object booking;  // as stored
  boost::json::array entries;   // the postings written, newest first
  std::size_t tabs_settled = 0;
  std::string notice;
  Folio folio;
};

// Validates in this order, each refusal (invalid) changing nothing: the
// booking is checked in; the tabs are its orders; the check-out date and
// time form an instant; a discount has a reason; the discount does not
// exceed the stay's charges; Pay Later has something outstanding; a Pay
// Later stay already settled by the guest keeps its method.
FinalizedCheckout finalize_checkout(const boost::json::object& document,
                                    const Settlement& settlement, const FinalizeContext& context);

}  // namespace roomvale::frontoffice
