#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace roomvale::messaging {

// Every byte outside A–Z, a–z, 0–9 and - _ . ! ~ * ' ( ) as %XX, the way
// address parts are encoded for the browser (UTF-8 bytes one by one).
std::string percent_encoded(std::string_view text);

// "name=value&…" form-encoded (bytes outside A–Z, a–z, 0–9 and * - . _ as
// %XX), with spaces as "%20" rather than "+": mail programs read a "+" in a
// mailto: query as a plus sign.
std::string form_query(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace roomvale::messaging
