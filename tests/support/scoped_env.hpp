#pragma once
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace roomvale::testing {

// Environment variables changed by a test, put back as they were by restore().
class ScopedEnv {
 public:
  // nullopt unsets the variable.
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.contains(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    apply(name, value);
  }

  void restore() {
    for (const auto& [name, value] : saved_) apply(name, value);
    saved_.clear();
  }

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace roomvale::testing
