// libFuzzer target: any text either decodes to bytes that encode back to
// exactly that text (the decoder is strict) or is refused with
// std::invalid_argument; decoding in the text's own storage gives the same
// bytes; any bytes encode to a text that decodes back to them.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "host/base64.hpp"

using namespace roomvale::host;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  if (base64_decode(base64_encode(input)) != input) std::abort();

  std::string decoded;
  bool valid = true;
  try {
    decoded = base64_decode(input);
  } catch (const std::invalid_argument&) {
    valid = false;
  }
  if (!valid) return 0;
  if (base64_encode(decoded) != input) std::abort();
  std::string in_place = input;
  const std::size_t n =
      base64_decode_to(in_place, reinterpret_cast<unsigned char*>(in_place.data()));
  if (in_place.substr(0, n) != decoded) std::abort();
  return 0;
}
