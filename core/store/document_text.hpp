#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace roomvale::store {

// The parser's account of a text that is not a database document; the
// message names the fault and its byte position.
class DocumentParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the JSON text of a database document (a leading byte-order mark is
// ignored). Anything but a JSON object is refused.
boost::json::object parse_document(std::string_view text);

// The text form on disk: JSON with two-space indentation.
std::string document_text(const boost::json::value& document);

}  // namespace roomvale::store
