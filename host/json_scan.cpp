/*
 * Decides whether a text is one JSON value by running Boost.JSON's event parser over it with a
 * handler that builds no values. is_json_text feeds the whole text in one call, and the parser
 * reports each piece to ScanHandler, whose only objection can be a key repeated within one object.
 * When duplicates are allowed the handler stores nothing, so memory goes to the parser's own stack
 * alone.
 */
#include "host/json_scan.hpp"

#include <boost/json/basic_parser_impl.hpp>
#include <string>
#include <unordered_set>
#include <vector>

namespace roomvale::host {
namespace {

namespace json = boost::json;

// Accepts every event; when asked, remembers the keys of each open object so
// that a repeated key stops the parse.
class ScanHandler {
 public:
  // The parser reads these four limits from its handler and fails once a size goes beyond them;
  // the largest size_t leaves sizes unlimited in practice.
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);

  explicit ScanHandler(DuplicateKeys duplicates)
      : track_keys_(duplicates == DuplicateKeys::Rejected) {}

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_array_begin(json::error_code&) { return true; }
  bool on_array_end(std::size_t, json::error_code&) { return true; }
  bool on_object_begin(json::error_code&) {
    // One key set per object still open, the innermost last. {"a":{"a":1}} passes because the
    // inner key goes into a set of its own.
    if (track_keys_) open_objects_.emplace_back();
    return true;
  }
  bool on_object_end(std::size_t, json::error_code&) {
    if (track_keys_) open_objects_.pop_back();
    return true;
  }
  bool on_string_part(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_string(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_key_part(json::string_view part, std::size_t, json::error_code&) {
    // A long or escaped key can arrive in pieces; they are gathered here until on_key brings the
    // last one.
    if (track_keys_) key_.append(part.data(), part.size());
    return true;
  }
  bool on_key(json::string_view last, std::size_t, json::error_code& ec) {
    if (!track_keys_) return true;
    key_.append(last.data(), last.size());
    const bool fresh = open_objects_.back().insert(key_).second;
    key_.clear();
    // A handler that returns false must also set the error. In {"a":1,"a":2} the second insert
    // finds the key present, and this code is what makes is_json_text answer false.
    if (!fresh) ec = json::error::syntax;
    return fresh;
  }
  bool on_number_part(json::string_view, json::error_code&) { return true; }
  bool on_int64(std::int64_t, json::string_view, json::error_code&) { return true; }
  bool on_uint64(std::uint64_t, json::string_view, json::error_code&) { return true; }
  bool on_double(double, json::string_view, json::error_code&) { return true; }
  bool on_bool(bool, json::error_code&) { return true; }
  bool on_null(json::error_code&) { return true; }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }

 private:
  bool track_keys_;
  std::vector<std::unordered_set<std::string>> open_objects_;
  std::string key_;
};

}  // namespace

bool is_json_text(std::string_view text, DuplicateKeys duplicates) {
  json::parse_options options;
  // The parser keeps its own stack, so depth costs memory, not recursion.
  options.max_depth = std::size_t(-1);
  json::basic_parser<ScanHandler> parser(options, duplicates);
  json::error_code ec;
  // The false says that no more text will follow, so an unfinished value such as [1, is an error
  // and a bare number such as 12 is complete at the end of the text.
  const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
  if (ec || !parser.done()) return false;
  // The parser stops after the first value; only white space may follow it.
  return text.substr(used).find_first_not_of(" \t\n\r") == std::string_view::npos;
}

}  // namespace roomvale::host
