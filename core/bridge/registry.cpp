/*
 * Holds commands by name and settles what becomes of a call: check finds the command, compares the
 * arguments with its declared specs and asks the permission gate, then run invokes the handler and
 * turns whatever it throws into an Answer. run checks nothing itself, so check has to pass first,
 * as call arranges. Refusals can quote the caller's input, and the echo helpers cut long quotes
 * short. Nothing here locks, so commands and the gate must not be changed while another thread is
 * using them.
 */
#include "core/bridge/registry.hpp"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/crash_report.hpp"
#include "host/host_error.hpp"

namespace roomvale::bridge {
namespace {

bool matches(const boost::json::value& value, ArgType type) {
  switch (type) {
    case ArgType::Text:
      return value.is_string();
    case ArgType::Bool:
      return value.is_bool();
    case ArgType::Number:
      return value.is_number();
    case ArgType::Object:
      return value.is_object();
    case ArgType::Array:
      return value.is_array();
    case ArgType::Any:
      return true;
    case ArgType::WholeNumber:
      if (value.is_uint64()) return true;
      if (value.is_int64()) return value.get_int64() >= 0;
      if (value.is_double()) {
        // JSON such as 3.0 or 1e3 is parsed as a double: both pass here, while 2.5 fails the floor
        // test. The upper bound stays below 2^64 (about 1.845e19), so an admitted double fits an
        // unsigned 64-bit integer.
        const double d = value.get_double();
        return std::isfinite(d) && d >= 0 && std::floor(d) == d && d < 1.8e19;
      }
      return false;
  }
  return false;
}

const char* type_phrase(ArgType type) {
  switch (type) {
    case ArgType::Text:
      return "a text";
    case ArgType::Bool:
      return "true or false";
    case ArgType::WholeNumber:
      return "a whole number of 0 or more";
    case ArgType::Number:
      return "a number";
    case ArgType::Object:
      return "an object";
    case ArgType::Array:
      return "a list";
    case ArgType::Any:
      break;
  }
  return "a JSON value";
}

// A refusal that repeats what it was given shows at most this many
// characters of it, then "…": a 100 kB key must not come back whole.
constexpr std::size_t kLongestEcho = 80;

std::string echo_text(std::string_view input) {
  if (input.size() <= kLongestEcho) return std::string(input);
  // Counted in bytes. If a two-byte character fills bytes 79 and 80, input[80] is a continuation
  // byte, so the cut drops to 79 and the character is left out whole.
  std::size_t cut = kLongestEcho;
  // Never inside a character: back off UTF-8 continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(input[cut]) & 0xC0) == 0x80) --cut;
  return std::string(input.substr(0, cut)) + "…";
}

void replace_all(std::string& text, std::string_view long_input) {
  const std::string shown = echo_text(long_input);
  // The search resumes after the inserted text, so that text is not matched again. long_input must
  // not be empty: an empty one would match at the same place forever. Callers pass only inputs
  // longer than kLongestEcho.
  for (auto at = text.find(long_input); at != std::string::npos;
       at = text.find(long_input, at + shown.size())) {
    text.replace(at, long_input.size(), shown);
  }
}

void shorten_long_text(std::string& message, std::string_view input) {
  if (input.size() <= kLongestEcho) return;
  replace_all(message, input);
  // Messages repeat names trimmed.
  const auto first = input.find_first_not_of(" \t\r\n");
  const auto last = input.find_last_not_of(" \t\r\n");
  // An input of blanks alone has no trimmed form. Three spaces followed by 100 letters give first
  // 3 and last 102, so 102 - 3 + 1 = 100 characters, which is over the limit and is replaced.
  if (first != std::string_view::npos && last - first + 1 > kLongestEcho) {
    replace_all(message, input.substr(first, last - first + 1));
  }
}

void shorten_echoes(std::string& message, const boost::json::value& value, int depth = 0) {
  // The walk covers keys as well as texts, since a message may quote either. It stops once the
  // message is short enough, and the depth limit bounds the recursion, with the arguments
  // themselves at depth 0.
  if (depth > 8 || message.size() <= kLongestEcho) return;
  if (value.is_string()) {
    shorten_long_text(message, value.get_string());
  } else if (value.is_array()) {
    for (const auto& entry : value.get_array()) shorten_echoes(message, entry, depth + 1);
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.get_object()) {
      shorten_long_text(message, key);
      shorten_echoes(message, member, depth + 1);
    }
  }
}

Answer refusal_of(ErrorKind kind, std::string text, const boost::json::value& args) {
  shorten_echoes(text, args);
  return Answer::failure(kind, std::move(text));
}

std::optional<Answer> check_args(const CommandSpec& command, const boost::json::value& args) {
  const auto invalid = [&](const std::string& text) {
    return Answer::failure(ErrorKind::Invalid, command.name + ": " + text);
  };
  if (!args.is_object()) return invalid("arguments must be a JSON object");
  const auto& given = args.get_object();
  // Undeclared keys are refused before missing ones, so a misspelt required key is reported as
  // unknown rather than missing.
  for (const auto& member : given) {
    bool known = false;
    for (const auto& arg : command.args) known = known || arg.key == member.key();
    if (!known) return invalid("unknown argument '" + std::string(member.key()) + "'");
  }
  for (const auto& arg : command.args) {
    // A null member counts as present and matches only ArgType::Any, so an optional Text sent as
    // null is refused here; leaving the key out is what skips the type check.
    const auto* value = given.if_contains(arg.key);
    if (!value) {
      if (arg.required) return invalid("missing argument '" + arg.key + "'");
      continue;
    }
    if (!matches(*value, arg.type)) {
      return invalid("argument '" + arg.key + "' must be " + type_phrase(arg.type));
    }
  }
  return std::nullopt;
}

}  // namespace

Answer Answer::success(boost::json::value result) {
  // Constructed, not assigned: assigning a value held in another memory
  // resource (answers built in an arena) would copy it.
  return Answer{true, std::move(result), {}, ErrorKind::Failed};
}

Answer Answer::failure(ErrorKind kind, std::string text) {
  Answer answer;
  answer.ok = false;
  answer.kind = kind;
  answer.error = std::move(text);
  return answer;
}

// Spends a copy, so this answer keeps its result.
boost::json::object Answer::envelope() const& { return Answer(*this).envelope(); }

boost::json::object Answer::envelope() && {
  // In the result's own memory resource, so that the result moves in.
  boost::json::object out(result.storage());
  out["ok"] = ok;
  if (ok) {
    out["result"] = std::move(result);
  } else {
    out["error"] = error;
    out["kind"] = kind_name(kind);
  }
  return out;
}

void Registry::add(CommandSpec command) {
  // Copied because command is moved into the map, while the name is still needed as the key and in
  // the error text.
  const auto name = command.name;
  if (!commands_.emplace(name, std::move(command)).second) {
    throw std::logic_error("command registered twice: " + name);
  }
}

const CommandSpec* Registry::find(const std::string& name) const {
  // std::map leaves its entries in place when others are added, so the returned pointer stays
  // valid across later registrations.
  const auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::names(Audience audience) const {
  std::vector<std::string> out;
  for (const auto& [name, command] : commands_) {
    // Audiences are bit flags: kBoth & kCli is 3 & 2 = 2, so the command is listed, while kWebView
    // & kCli is 1 & 2 = 0. The names come out sorted, in map order.
    if (command.offered & audience) out.push_back(name);
  }
  return out;
}

void Registry::set_permission_gate(PermissionGate gate) { gate_ = std::move(gate); }

std::optional<Answer> Registry::check(const std::string& name, const boost::json::value& args,
                                      Audience from) const {
  const auto* command = find(name);
  // A command withheld from this audience gets the same answer as one that does not exist.
  if (!command || !(command->offered & from)) {
    return Answer::failure(ErrorKind::Invalid, "Unknown command: " + echo_text(name));
  }
  if (auto refusal = check_args(*command, args)) {
    shorten_echoes(refusal->error, args);
    return refusal;
  }
  // Tested last, so badly formed arguments are refused as invalid whatever the caller may do.
  // gate_ is tested before the call because calling an empty std::function throws.
  if (!command->permission.empty() && !(gate_ && gate_(std::string(command->permission)))) {
    return Answer::failure(ErrorKind::Denied, "You do not have permission to do this (" +
                                                  std::string(command->permission) + ")");
  }
  return std::nullopt;
}

Answer Registry::run(const CommandSpec& command, const boost::json::value& args) const {
  static const boost::json::object kNoArgs;
  const auto& object = args.is_object() ? args.get_object() : kNoArgs;
  // CommandError is a std::exception too, so its handler must come before the general one;
  // otherwise a plain refusal would lose its kind and leave a crash record.
  try {
    return Answer::success(command.run(object));
  } catch (const CommandError& e) {
    return refusal_of(e.kind(), e.what(), args);
  } catch (const host::HostError& e) {
    return refusal_of(ErrorKind::Failed, e.what(), args);
  } catch (const std::exception& e) {
    // A fault, not a refusal: keep a crash record, but the process goes on.
    host::record_crash(e.what(), "command " + command.name);
    return Answer::failure(ErrorKind::Failed,
                           "Internal error in " + command.name + ": " + e.what());
  } catch (...) {
    host::record_crash("unknown exception", "command " + command.name);
    return Answer::failure(ErrorKind::Failed, "Internal error in " + command.name);
  }
}

Answer Registry::call(const std::string& name, const boost::json::value& args,
                      Audience from) const {
  if (auto refusal = check(name, args, from)) return *refusal;
  // check passes only names that find knows, so the pointer is not null here.
  return run(*find(name), args);
}

}  // namespace roomvale::bridge
