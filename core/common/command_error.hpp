#pragma once
#include <stdexcept>
#include <string>

namespace roomvale {

// invalid = the user can fix it, denied = permission or passkey refused,
// failed = anything else.
enum class ErrorKind { Invalid, Denied, Failed };

inline const char* kind_name(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Invalid:
      return "invalid";
    case ErrorKind::Denied:
      return "denied";
    case ErrorKind::Failed:
      break;
  }
  return "failed";
}

// The one error type that crosses the bridge: the system's own text plus its kind.
class CommandError : public std::runtime_error {
 public:
  CommandError(ErrorKind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}
  ErrorKind kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

}  // namespace roomvale
