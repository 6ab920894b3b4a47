#pragma once
#include <iosfwd>

#include "core/bridge/dispatcher.hpp"

namespace roomvale::bridge {

// One request per input line: {"id": any, "cmd": "name", "args": {…}}; one
// answer line per input line, in order, flushed after each. Runs until the
// end of input.
void run_json_lines(std::istream& in, std::ostream& out, Dispatcher& dispatcher);

// The answer line for one input line (without the line feed).
std::string answer_line(const std::string& line, Dispatcher& dispatcher);

}  // namespace roomvale::bridge
