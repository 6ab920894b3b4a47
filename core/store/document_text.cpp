#include "core/store/document_text.hpp"

#include <boost/json/parser.hpp>
#include <cmath>

#include "core/json/json_text.hpp"

namespace roomvale::store {
namespace {

namespace json = boost::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Far beyond any real record, well within the stack of the recursive walks
// (serialisation, normalisation) that follow.
constexpr std::size_t kMaxDepth = 1000;

// A number too large for a double (1e999) parses as infinity, which the
// writer saves as null. Making it null at once keeps the cached document
// equal to what the next save writes.
void null_out_infinite_numbers(json::value& value) {
  if (value.is_double()) {
    if (!std::isfinite(value.get_double())) value = nullptr;
  } else if (value.is_array()) {
    for (auto& item : value.get_array()) null_out_infinite_numbers(item);
  } else if (value.is_object()) {
    for (auto& member : value.get_object()) null_out_infinite_numbers(member.value());
  }
}

}  // namespace

json::object parse_document(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  json::parse_options options;
  options.max_depth = kMaxDepth;
  json::parser parser({}, options);
  json::error_code ec;
  const std::size_t position = parser.write(text.data(), text.size(), ec);
  if (ec) throw DocumentParseError(ec.message() + " at position " + std::to_string(position));
  json::value value = parser.release();
  if (!value.is_object()) throw DocumentParseError("the document is not a JSON object");
  null_out_infinite_numbers(value);
  return std::move(value.get_object());
}

std::string document_text(const json::value& document) {
  return roomvale::json::to_text(document, 2);
}

}  // namespace roomvale::store
