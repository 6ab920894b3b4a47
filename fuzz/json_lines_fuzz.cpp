// libFuzzer target: any request line to the command layer, signed in as the
// superadmin on a seeded document. Every line must be answered with one
// JSON object line; nothing may crash. Commands that write a file at a path
// the caller names (and set_config, which moves the data folder) are left
// out: they would write anywhere on this machine.
// An odd first byte takes the rest as the line; an even one picks a command
// by the second byte and takes the rest as its arguments, so that most inputs
// reach a command's own checks and work instead of the line's parser.
#include <boost/json/parse.hpp>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/app/app_commands.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/bridge/json_lines.hpp"
#include "fuzz/fuzz_folder.hpp"

using namespace roomvale;

namespace {

bridge::Registry* registry;
bridge::Dispatcher* dispatcher;
std::vector<std::string>* commands;  // the ones an input may pick

constexpr const char* kSignIn =
    R"({"cmd": "auth_login", "args": {"username": "admin", "password": "tulip"}})";

boost::json::object answer_of(const std::string& line) {
  return boost::json::parse(bridge::answer_line(line, *dispatcher)).as_object();
}

void must_succeed(const std::string& line) {
  if (!answer_of(line).at("ok").as_bool()) std::abort();
}

bool left_out(const bridge::CommandSpec& command) {
  return command.writes_chosen_file || command.name == "set_config" ||
         command.name == "write_text_file" || command.name == "write_binary_file";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_fuzz_folder("roomvale_json_lines_fuzz");
  registry = new bridge::Registry;
  app::add_app_commands(*registry);
  dispatcher = new bridge::Dispatcher(*registry);
  must_succeed(R"({"cmd": "db_initialize"})");
  // A fresh installation's first load writes the default document as it is;
  // the next load adds the first account, as at the window's start-up.
  must_succeed(R"({"cmd": "store_initialize"})");
  must_succeed(R"({"cmd": "auth_initialize"})");
  must_succeed(kSignIn);
  commands = new std::vector<std::string>;
  for (const auto& name : registry->names(bridge::kCli))
    if (!left_out(*registry->find(name))) commands->push_back(name);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char* rest = reinterpret_cast<const char*>(data) + 1;
  std::string line;
  if (data[0] & 1) {
    line.assign(rest, size - 1);
  } else {
    line = R"({"cmd": ")" + (*commands)[data[1] % commands->size()] + R"(", "args": )" +
           std::string(rest + 1, size - 2) + "}";
  }
  // One request is one line.
  if (line.find('\n') != std::string::npos) return 0;
  boost::system::error_code ec;
  const auto request = boost::json::parse(line, ec);
  if (!ec && request.is_object()) {
    if (const auto* cmd = request.get_object().if_contains("cmd"); cmd && cmd->is_string()) {
      const auto* command = registry->find(std::string(cmd->get_string()));
      if (command && left_out(*command)) return 0;
    }
  }
  const std::string answer = bridge::answer_line(line, *dispatcher);
  const auto parsed = boost::json::parse(answer, ec);
  if (ec || !parsed.is_object() || !parsed.get_object().contains("ok")) std::abort();
  // Signed out by the input: back in for the next one (unless the input
  // changed the password, which leaves the next inputs signed out).
  if (answer_of(R"({"cmd": "auth_current_user"})").at("result").is_null()) answer_of(kSignIn);
  return 0;
}
