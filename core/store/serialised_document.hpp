#pragma once
#include <boost/json/object.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace roomvale::store {

// The two-space JSON text of the cached document, kept per top-level key:
// a save re-serialises only the keys it changed and streams the rest from
// here. The pieces joined are exactly json::to_text(document, 2).
class SerialisedDocument {
 public:
  // Pieces of the text of `document`, serialising the keys not known yet.
  // The views stay valid until the next call or forget.
  std::vector<std::string_view> pieces(const boost::json::object& document);

  // The value of `key` changed (or may have).
  void forget(std::string_view key);
  // The whole document was replaced.
  void forget_all();

 private:
  // `  "key": value` with the value indented one level, as it stands inside
  // the top-level object.
  std::unordered_map<std::string, std::string> members_;
};

}  // namespace roomvale::store
