#pragma once
#include <string>

#include "core/common/command_error.hpp"

namespace roomvale::store {

// Why the store refuses writes after a failed load.
inline constexpr const char* kReasonDecryptFailed = "decrypt_failed";
inline constexpr const char* kReasonParseFailed = "parse_failed";
inline constexpr const char* kReasonVersionTooNew = "version_too_new";

// A load that could not produce a document: `load_kind` is "decrypt", "parse" or
// "version"; the store is read-only for `reason` afterwards.
class DBLoadError : public CommandError {
 public:
  DBLoadError(std::string load_kind, std::string reason, const std::string& message)
      : CommandError(ErrorKind::Failed, message),
        load_kind_(std::move(load_kind)),
        reason_(std::move(reason)) {}
  const std::string& load_kind() const { return load_kind_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string load_kind_;
  std::string reason_;
};

// A write refused because the store is read-only.
class DBReadOnlyError : public CommandError {
 public:
  explicit DBReadOnlyError(std::string reason)
      : CommandError(ErrorKind::Failed, "Database is read-only: " + reason),
        reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace roomvale::store
