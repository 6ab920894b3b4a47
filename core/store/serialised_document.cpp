#include "core/store/serialised_document.hpp"

#include <boost/json/value.hpp>
#include <cstring>

#include "core/json/json_text.hpp"

namespace roomvale::store {
namespace {

// Text of one member at depth one. The value's own text is indented by one
// more level: two spaces after each line break (a line break inside a JSON
// text is always structural, as strings carry theirs escaped).
std::string member_text(std::string_view key, const boost::json::value& value) {
  const std::string value_text = json::to_text(value, 2);
  std::string text = "  " + json::to_text(boost::json::value(boost::json::string(key))) + ": ";
  std::size_t breaks = 0;
  for (const char* p = value_text.data();
       (p = static_cast<const char*>(
            std::memchr(p, '\n', value_text.data() + value_text.size() - p)));
       ++p) {
    ++breaks;
  }
  text.reserve(text.size() + value_text.size() + 2 * breaks);
  std::size_t from = 0;
  for (std::size_t at; (at = value_text.find('\n', from)) != std::string::npos; from = at + 1) {
    text.append(value_text, from, at + 1 - from);
    text += "  ";
  }
  text.append(value_text, from);
  return text;
}

}  // namespace

std::vector<std::string_view> SerialisedDocument::pieces(const boost::json::object& document) {
  if (document.empty()) return {"{}"};
  std::vector<std::string_view> out;
  out.reserve(document.size() * 2 + 1);
  out.emplace_back("{\n");
  bool first = true;
  for (const auto& member : document) {
    if (!first) out.emplace_back(",\n");
    first = false;
    auto it = members_.find(std::string(member.key()));
    if (it == members_.end()) {
      it = members_.emplace(member.key(), member_text(member.key(), member.value())).first;
    }
    out.emplace_back(it->second);
  }
  out.emplace_back("\n}");
  return out;
}

void SerialisedDocument::forget(std::string_view key) { members_.erase(std::string(key)); }

void SerialisedDocument::forget_all() { members_.clear(); }

}  // namespace roomvale::store
