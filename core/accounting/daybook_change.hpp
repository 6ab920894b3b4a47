#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <string>
#include <vector>

#include "core/store/audit_logger.hpp"

// What one day-book or audit action does to the document: the keys it
// replaces, its answer, and the audit entries it records, oldest first. The
// rules build it from the stored document; the command commits it in one
// write.
namespace roomvale::accounting {

struct AuditNote {
  std::string category;
  std::string action;
  std::string summary;
  store::AuditOptions options;
};

struct DayBookChange {
  boost::json::object set;
  boost::json::value result;
  std::vector<AuditNote> notes;
};

// "₹1200" / "₹999.5": an amount as the audit summaries print it.
std::string rupee_text(double amount);

// "<n> entry" / "<n> entries".
std::string entries_text(std::size_t n);

}  // namespace roomvale::accounting
