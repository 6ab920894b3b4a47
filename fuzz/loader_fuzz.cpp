// libFuzzer target: start-up on any db.json. The first byte chooses whether
// the rest is the file's bytes as they are, or a text sealed with the
// installation's key (so that damaged JSON reaches the parser and the
// normalisation). A load answers a document or one of its load errors (or
// the host's read error); anything else is a fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/store/data_store.hpp"
#include "core/store/installation_settings.hpp"
#include "core/store/store_errors.hpp"
#include "fuzz/fuzz_folder.hpp"
#include "host/host_error.hpp"

namespace fs = std::filesystem;
using namespace roomvale;

namespace {

fs::path root;
std::shared_ptr<store::Envelope> envelope;
std::string factory_password;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  root = fuzz::make_fuzz_folder("roomvale_loader_fuzz");
  const auto settings = store::default_installation_settings();
  envelope =
      std::make_shared<store::Envelope>(settings.database_pass_phrase, settings.database_salt);
  envelope->seal("");  // the key is derived once, not per input
  factory_password = settings.factory_password;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  fs::remove_all(root / "data");
  fs::remove_all(root / "backups");
  fs::create_directories(root / "data");
  std::ofstream(root / "data" / "db.json", std::ios::binary)
      << ((data[0] & 1) ? envelope->seal(rest) : rest);
  try {
    store::DataStore store(envelope, factory_password);
    const auto& document = store.initialize();
    if (document.empty()) std::abort();  // a loaded document always has its keys
  } catch (const store::DBLoadError&) {
  } catch (const host::HostError&) {
  }
  return 0;
}
