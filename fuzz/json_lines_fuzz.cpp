// libFuzzer target: any request line to the command layer, signed in as the
// superadmin on a seeded document. Every line must be answered with one
// JSON object line; nothing may crash. Commands that write a file at a path
// the caller names (and set_config, which moves the data folder) are left
// out: they would write anywhere on this machine.
// An odd first byte takes the rest as the line. Otherwise the second byte
// picks a command: a first byte of 0 mod 4 takes the rest as its arguments,
// so that most inputs reach a command's own checks and work instead of the
// line's parser; 2 mod 4 builds its arguments from its declared keys and
// values chosen by type (schema_arguments.hpp). Beyond answering, no answer
// may carry an internal error's text, and a refusal must leave the stored
// document as it was. FUZZ_SHOW=1 prints each request line; FUZZ_KEEP_GOING=1
// reports a finding and goes on instead of stopping there.
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/app/app_commands.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/bridge/json_lines.hpp"
#include "fuzz/fuzz_folder.hpp"
#include "fuzz/schema_arguments.hpp"

using namespace roomvale;

namespace {

bridge::Registry* registry;
bridge::Dispatcher* dispatcher;
std::vector<std::string>* commands;  // the ones an input may pick
fuzz::SchemaArguments* schema;
std::filesystem::path* stored_document;

constexpr const char* kSignIn =
    R"({"cmd": "auth_login", "args": {"username": "admin", "password": "tulip"}})";

boost::json::object answer_of(const std::string& line) {
  return boost::json::parse(bridge::answer_line(line, *dispatcher)).as_object();
}

void must_succeed(const std::string& line) {
  if (!answer_of(line).at("ok").as_bool()) {
    std::fprintf(stderr, "seeding failed: %s\n", line.c_str());
    std::abort();
  }
}

std::string stored_bytes() {
  std::ifstream in(*stored_document, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A few sound records, so that arguments naming them reach past the look-ups.
void seed_records() {
  for (
      const char* line :
      {R"({"cmd": "catalogue_save", "args": {"tab": "types", "record": {"name": "Deluxe", "price": 1500}}})",
       R"({"cmd": "catalogue_save", "args": {"tab": "floors", "record": {"name": "First"}}})",
       R"({"cmd": "godown_save", "args": {"name": "Store 2"}})",
       R"({"cmd": "inventory_item_add", "args": {"name": "Soap", "category": "Toiletries", "itemType": "consumable", "unit": "pcs", "assetNature": "Current Asset", "openingStock": 5, "price": 10, "minThreshold": 1}})",
       R"({"cmd": "menu_item_save", "args": {"id": "", "name": "Tea", "price": 10, "taxPercent": 5, "linkMode": "simple", "inventoryItemId": "", "recipe": []}})",
       R"({"cmd": "restaurant_stock_save", "args": {"id": "", "name": "Rice", "unit": "kg", "lastPrice": 50, "minThreshold": 1, "openingStock": 10}})"}) {
    must_succeed(line);
  }
}

// Every id the listing commands answer on the seeded document.
void collect_ids(const boost::json::value& value, std::set<std::string>& ids) {
  if (value.is_array()) {
    for (const auto& entry : value.get_array()) collect_ids(entry, ids);
  } else if (value.is_object()) {
    for (const auto& [key, member] : value.get_object()) {
      if (member.is_string() && (key == "id" || key.ends_with("Id"))) {
        ids.insert(std::string(member.get_string()));
      }
      collect_ids(member, ids);
    }
  }
}

fuzz::SchemaArguments* make_schema() {
  std::set<std::string> keys, ids;
  for (const auto& name : *commands) {
    const auto& command = *registry->find(name);
    bool needs_nothing = true;
    for (const auto& arg : command.args) {
      keys.insert(arg.key);
      needs_nothing = needs_nothing && !arg.required;
    }
    if (needs_nothing && (name.ends_with("_list") || name.ends_with("_get"))) {
      const auto answer = answer_of(R"({"cmd": ")" + name + R"("})");
      if (const auto* result = answer.if_contains("result")) collect_ids(*result, ids);
    }
  }
  return new fuzz::SchemaArguments({keys.begin(), keys.end()}, {ids.begin(), ids.end()});
}

bool left_out(const bridge::CommandSpec& command) {
  return command.writes_chosen_file || command.name == "set_config" ||
         command.name == "write_text_file" || command.name == "write_binary_file";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  stored_document = new std::filesystem::path(fuzz::make_fuzz_folder("roomvale_json_lines_fuzz") /
                                              "data" / "db.json");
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
  seed_records();
  schema = make_schema();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const char* rest = reinterpret_cast<const char*>(data) + 1;
  std::string line;
  if (data[0] & 1) {
    line.assign(rest, size - 1);
  } else if (data[0] % 4 == 0) {
    line = R"({"cmd": ")" + (*commands)[data[1] % commands->size()] + R"(", "args": )" +
           std::string(rest + 1, size - 2) + "}";
  } else {
    const std::string& name = (*commands)[data[1] % commands->size()];
    fuzz::ByteSource bytes(data + 2, size - 2);
    line = boost::json::serialize(boost::json::object{
        {"cmd", name}, {"args", schema->arguments(*registry->find(name), bytes)}});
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
  const std::string before = stored_bytes();
  if (std::getenv("FUZZ_SHOW")) std::fprintf(stderr, "%s\n", line.c_str());
  const std::string answer = bridge::answer_line(line, *dispatcher);
  const auto parsed = boost::json::parse(answer, ec);
  if (ec || !parsed.is_object() || !parsed.get_object().contains("ok")) std::abort();
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "%s\n  request: %.2000s\n  answer: %.2000s\n", what, line.c_str(),
                 answer.c_str());
    if (!std::getenv("FUZZ_KEEP_GOING")) std::abort();
  };
  if (answer.find("Internal error") != std::string::npos) fail("an internal error answered");
  if (!parsed.at("ok").as_bool()) {
    if (stored_bytes() != before) fail("a refusal changed the document");
    // The schema's long text is 300 letters W: a message shows at most 80
    // characters of what it was given.
    if (answer.find(std::string(81, 'W')) != std::string::npos)
      fail("a refusal repeated a long input");
  }
  // Signed out by the input: back in for the next one (unless the input
  // changed the password, which leaves the next inputs signed out).
  if (answer_of(R"({"cmd": "auth_current_user"})").at("result").is_null()) answer_of(kSignIn);
  return 0;
}
