/*
 * Builds audit entries and puts them at the front of the stored list. make_audit_entry takes over
 * only the fields it names, each checked by copy_field, and prepend_audit_entry returns a new list
 * and leaves the stored one as it was. Nothing is saved here: the caller puts the list into a
 * write.
 */
#include "core/store/audit_entry.hpp"

#include <openssl/rand.h>

#include <algorithm>
#include <string>

#include "core/common/clock.hpp"
#include "core/common/refuse.hpp"

namespace roomvale::store {

std::string random_base36(std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string bytes(count, '\0');
  // Without randomness the millisecond part still orders the id.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
    return {};
  std::string out;
  // The cast to unsigned char keeps bytes of 128 and more from giving a negative index: byte 200
  // gives 200 % 36 = 20, the digit 'k'.
  for (const char byte : bytes) out.push_back(kDigits[static_cast<unsigned char>(byte) % 36]);
  return out;
}

namespace {

namespace json = boost::json;

constexpr std::size_t kRandomChars = 7;

// For an optional field null counts as absent; a required null goes on to the kind check and is
// refused there as the wrong kind.
void copy_field(const json::object& given, json::object& entry, const char* field, json::kind kind,
                bool required) {
  const auto* value = given.if_contains(field);
  if (value == nullptr || (!required && value->is_null())) {
    if (required) refuse(std::string("Audit entry needs the text field ") + field);
    return;
  }
  // double_ stands for any JSON number, so an amount held as the integer 1500 passes as well as
  // 1500.5.
  const bool fits = kind == json::kind::double_ ? value->is_number() : value->kind() == kind;
  if (!fits) {
    const char* phrase = kind == json::kind::string    ? "a text"
                         : kind == json::kind::double_ ? "a number"
                                                       : "an object";
    refuse(std::string("Audit entry field ") + field + " must be " + phrase);
  }
  entry[field] = *value;
}

}  // namespace

json::object make_audit_entry(const json::object& given, std::int64_t now_ms) {
  json::object entry;
  entry["id"] = "a_" + std::to_string(now_ms) + "_" + random_base36(kRandomChars);
  entry["timestamp"] = Clock::iso_utc(now_ms);
  copy_field(given, entry, "category", json::kind::string, true);
  copy_field(given, entry, "action", json::kind::string, true);
  copy_field(given, entry, "summary", json::kind::string, true);
  copy_field(given, entry, "entityId", json::kind::string, false);
  copy_field(given, entry, "amount", json::kind::double_, false);
  copy_field(given, entry, "metadata", json::kind::object, false);
  copy_field(given, entry, "performedBy", json::kind::object, false);
  return entry;
}

json::array prepend_audit_entry(const json::value* stored, json::object entry) {
  const json::array* old = stored != nullptr ? stored->if_array() : nullptr;
  // One place is left for the new entry: of 10000 stored entries 9999 are kept, of 3 all 3.
  const std::size_t kept = old != nullptr ? std::min(old->size(), kMaxAuditEntries - 1) : 0;
  json::array logs;
  logs.reserve(kept + 1);
  logs.emplace_back(std::move(entry));
  for (std::size_t i = 0; i < kept; ++i) logs.push_back((*old)[i]);
  return logs;
}

}  // namespace roomvale::store
