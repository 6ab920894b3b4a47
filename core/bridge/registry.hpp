#pragma once
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/command_error.hpp"

namespace roomvale::bridge {

// JSON types an argument may be declared with.
enum class ArgType { Text, Bool, WholeNumber, Number, Object, Array, Any };

struct ArgSpec {
  std::string key;
  ArgType type;
  bool required = true;
};

// Arguments reach a handler already checked against the declared specs.
using Handler = std::function<boost::json::value(const boost::json::object& args)>;

// Who may call a command.
enum Audience : unsigned { kWebView = 1u, kCli = 2u, kBoth = 3u };

// The one way a command is declared, with named fields, e.g.
//   registry.add({.name = "users_list",
//                 .permission = permission::kManageUsers,
//                 .run = [](const json::object&) { … }});
// The name is written out in full here and nowhere else in C++, so grep
// lands on the declaration; docs/commands.md lists it and one TypeScript
// wrapper calls it.
struct CommandSpec {
  std::string name;
  std::vector<ArgSpec> args = {};
  // A permission of the catalogue (a constant, never a temporary); empty:
  // none needed.
  std::string_view permission = {};
  Audience offered = kBoth;
  bool gui = false;  // runs on the window's thread, never on the core thread
  // Writes the file its "path" names: from the web view, only a path the
  // window's save dialog answered is accepted (the CLI names its own).
  bool writes_chosen_file = false;
  Handler run;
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
