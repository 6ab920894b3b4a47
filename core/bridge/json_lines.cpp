/*
 * Turns each input line into one request for the dispatcher and writes one JSON answer line back,
 * waiting for the command to finish before reading the next. A malformed line is answered as
 * invalid without reaching the dispatcher, and reading carries on.
 */
#include "core/bridge/json_lines.hpp"

#include <boost/json/parse.hpp>
#include <istream>
#include <ostream>
#include <string>

#include "core/json/json_text.hpp"

namespace roomvale::bridge {

std::string answer_line(const std::string& line, Dispatcher& dispatcher) {
  boost::json::value id;  // null unless the line names one
  // The result (a whole document, for some commands) is moved into the
  // line, not copied.
  const auto reply = [&](Answer answer) {
    // Boost.JSON moves a value only between owners of the same memory resource and copies it
    // otherwise, hence the result's own storage here.
    boost::json::value line(boost::json::object_kind, answer.result.storage());
    auto& out = line.get_object();
    out["id"] = id;
    for (auto& member : std::move(answer).envelope()) out[member.key()] = std::move(member.value());
    return json::to_text(line);
  };

  boost::system::error_code ec;
  auto request = boost::json::parse(line, ec);
  if (ec || !request.is_object()) {
    return reply(Answer::failure(ErrorKind::Invalid, "Request line is not a JSON object"));
  }
  auto& object = request.get_object();
  // Taken before the keys and cmd are checked, so those refusals still carry the caller's id; a
  // line that fails to parse answers with a null id.
  if (const auto* given = object.if_contains("id")) id = *given;
  for (const auto& member : object) {
    const auto key = member.key();
    if (key != "id" && key != "cmd" && key != "args") {
      return reply(
          Answer::failure(ErrorKind::Invalid, "Unknown request key '" + std::string(key) + "'"));
    }
  }
  const auto* cmd = object.if_contains("cmd");
  if (!cmd || !cmd->is_string()) {
    return reply(Answer::failure(ErrorKind::Invalid, "Request needs \"cmd\" as a text"));
  }
  boost::json::value args = boost::json::object();
  if (const auto* given = object.if_contains("args")) args = *given;
  return reply(dispatcher.call(std::string(cmd->get_string()), std::move(args), kCli));
}

void run_json_lines(std::istream& in, std::ostream& out, Dispatcher& dispatcher) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << answer_line(line, dispatcher) << '\n' << std::flush;
  }
}

}  // namespace roomvale::bridge
