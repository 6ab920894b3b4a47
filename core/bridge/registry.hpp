#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/common/command_error.hpp"
#include "host/command_table.hpp"

namespace roomvale::bridge {

using host::ArgSpec;
using host::ArgType;
using host::Handler;

// Who may call a command.
enum Audience : unsigned { kWebView = 1u, kCli = 2u, kBoth = 3u };

struct CommandSpec {
  std::string name;
  std::vector<ArgSpec> args;
  std::string permission;  // empty: none needed
  unsigned offered = kBoth;
  bool gui = false;  // runs on the window's thread, never on the core thread
  Handler run;
  // Writes the file its "path" names: from the web view, only a path the
  // window's save dialog answered is accepted (the CLI names its own).
  bool writes_chosen_file = false;
};

// One answer of the bridge, for the web view and the CLI alike.
struct Answer {
  bool ok = true;
  boost::json::value result;
  std::string error;
  ErrorKind kind = ErrorKind::Failed;

  static Answer success(boost::json::value result);
  static Answer failure(ErrorKind kind, std::string text);
  // {"ok":true,"result":…} or {"ok":false,"error":…,"kind":…}. A spent
  // answer moves its result (a whole list, for some commands) into it.
  boost::json::object envelope() const&;
  boost::json::object envelope() &&;
};

class Registry {
 public:
  using PermissionGate = std::function<bool(const std::string& permission)>;

  void add(CommandSpec command);
  const CommandSpec* find(const std::string& name) const;
  std::vector<std::string> names(Audience audience) const;

  // Decides who holds a permission; without a gate every permission is refused.
  void set_permission_gate(PermissionGate gate);

  // Everything that must hold before a command runs: it exists for this
  // audience, its arguments have exactly the declared keys and JSON types,
  // and the caller holds its permission. Answers the refusal, if any.
  std::optional<Answer> check(const std::string& name, const boost::json::value& args,
                              Audience from) const;

  // Runs an already checked command and turns every exception into an answer.
  Answer run(const CommandSpec& command, const boost::json::value& args) const;

  // check + run, on the caller's thread.
  Answer call(const std::string& name, const boost::json::value& args, Audience from) const;

 private:
  std::map<std::string, CommandSpec> commands_;
  PermissionGate gate_;
};

}  // namespace roomvale::bridge
