#pragma once
#include <functional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace roomvale::host {

// JSON types an argument may be declared with.
enum class ArgType { Text, Bool, WholeNumber, Number, Object, Array, Any };

struct ArgSpec {
  std::string key;
  ArgType type;
  bool required = true;
};

using Handler = std::function<boost::json::value(const boost::json::object& args)>;

struct HostCommand {
  std::string name;
  std::vector<ArgSpec> args;
  Handler run;
};

// The thirteen storage commands with their argument keys. Arguments reach
// `run` already checked against `args`.
const std::vector<HostCommand>& host_commands();

}  // namespace roomvale::host
