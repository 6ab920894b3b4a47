// libFuzzer target: any request line to the command layer, signed in as the
// superadmin on a seeded document. Every line must be answered with one
// JSON object line; nothing may crash. Commands that write a file at a path
// the caller names (and set_config, which moves the data folder) are left
// out: they would write anywhere on this machine.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <boost/json/parse.hpp>

#include "core/bridge/app_commands.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/bridge/json_lines.hpp"
#include "fuzz/fuzz_folder.hpp"

using namespace roomvale;

namespace {

bridge::Registry* registry;
bridge::Dispatcher* dispatcher;

void must_succeed(const std::string& line) {
  const auto answer = boost::json::parse(bridge::answer_line(line, *dispatcher));
  if (!answer.as_object().at("ok").as_bool()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::make_fuzz_folder("roomvale_json_lines_fuzz");
  registry = new bridge::Registry;
  bridge::add_app_commands(*registry);
  dispatcher = new bridge::Dispatcher(*registry);
  must_succeed(R"({"cmd": "db_initialize"})");
  // A fresh installation's first load writes the default document as it is;
  // the next load adds the first account, as at the window's start-up.
  must_succeed(R"({"cmd": "store_initialize"})");
  must_succeed(R"({"cmd": "auth_initialize"})");
  must_succeed(R"({"cmd": "auth_login", "args": {"username": "admin", "password": "tulip"}})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  // One request is one line.
  if (line.find('\n') != std::string::npos) return 0;
  boost::system::error_code ec;
  const auto request = boost::json::parse(line, ec);
  if (!ec && request.is_object()) {
    if (const auto* cmd = request.get_object().if_contains("cmd"); cmd && cmd->is_string()) {
      const auto* command = registry->find(std::string(cmd->get_string()));
      if (command && (command->writes_chosen_file || command->name == "set_config" ||
                      command->name == "write_text_file" || command->name == "write_binary_file")) {
        return 0;
      }
    }
  }
  const std::string answer = bridge::answer_line(line, *dispatcher);
  const auto parsed = boost::json::parse(answer, ec);
  if (ec || !parsed.is_object() || !parsed.get_object().contains("ok")) std::abort();
  return 0;
}
