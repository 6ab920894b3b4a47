#pragma once
// Arguments for a command built from its declared keys: each byte of the
// input picks, for one key, whether it is left out, given a value of another
// JSON type, or given one of the values its type is most likely to be wrong
// about (amounts and counts at and beyond their limits, impossible dates,
// foreign ids, texts too long to show). Objects and lists are filled with
// keys any command declares, so the members of nested arguments are reached
// as well.
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "core/bridge/registry.hpp"

namespace roomvale::fuzz {

class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  // The next byte; 0 once the input is used up.
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : next() % bound; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class SchemaArguments {
 public:
  // `keys`: every key the registry declares; `texts`: ids and words of the
  // seeded document, which get a command past its look-ups.
  SchemaArguments(std::vector<std::string> keys, std::vector<std::string> texts)
      : keys_(std::move(keys)), texts_(std::move(texts)) {}

  boost::json::object arguments(const bridge::CommandSpec& command, ByteSource& bytes) const {
    boost::json::object args;
    for (const auto& arg : command.args) {
      const std::uint8_t choice = bytes.next();
      if (choice % 8 == 0 && !arg.required) continue;
      if (choice % 8 == 1) {
        args[arg.key] = any_value(bytes, 1);
      } else {
        args[arg.key] = value_of(arg.type, bytes, 0);
      }
    }
    return args;
  }

 private:
  static constexpr int kDeepest = 2;

  boost::json::value value_of(bridge::ArgType type, ByteSource& bytes, int depth) const {
    using bridge::ArgType;
    switch (type) {
      case ArgType::Text:
        return text(bytes);
      case ArgType::Bool:
        return bytes.next() % 2 == 0;
      case ArgType::WholeNumber:
      case ArgType::Number:
        return number(bytes);
      case ArgType::Object:
        return object(bytes, depth);
      case ArgType::Array:
        return list(bytes, depth);
      case ArgType::Any:
        break;
    }
    return any_value(bytes, depth);
  }

  boost::json::value any_value(ByteSource& bytes, int depth) const {
    switch (bytes.pick(7)) {
      case 0:
        return nullptr;
      case 1:
        return text(bytes);
      case 2:
        return number(bytes);
      case 3:
        return bytes.next() % 2 == 0;
      case 4:
        return depth < kDeepest ? boost::json::value(object(bytes, depth)) : nullptr;
      case 5:
        return depth < kDeepest ? boost::json::value(list(bytes, depth)) : nullptr;
      default:
        return boost::json::value(static_cast<std::int64_t>(bytes.pick(12)));
    }
  }

  boost::json::object object(ByteSource& bytes, int depth) const {
    boost::json::object out;
    const std::size_t count = bytes.pick(6);
    for (std::size_t i = 0; i < count; ++i) {
      out[keys_[bytes.pick(keys_.size())]] = any_value(bytes, depth + 1);
    }
    return out;
  }

  boost::json::array list(ByteSource& bytes, int depth) const {
    boost::json::array out;
    const std::size_t count = bytes.pick(4);
    for (std::size_t i = 0; i < count; ++i) out.push_back(any_value(bytes, depth + 1));
    return out;
  }

  static boost::json::value number(ByteSource& bytes) {
    static const double kNumbers[] = {0,         1,           -1,      1.5,  0.01,  2,      100,
                                      100.5,     1000,        1001,    1440, 1441,  1e6,    1e6 + 1,
                                      999999999, 1e9,         1e9 + 1, 1e15, 1e300, -1e300, -0.5,
                                      2.5e-8,    4294967296., 12,      31};
    return kNumbers[bytes.pick(std::size(kNumbers))];
  }

  boost::json::value text(ByteSource& bytes) const {
    static const char* kTexts[] = {"",           "x",          "2026-12-18", "0000-01-01",
                                   "9999-12-31", "1999-12-31", "2100-01-01", "2026-02-30",
                                   "2026-04-01", "12:00",      "25:99",      "Cash",
                                   "Bank",       "Online",     "purchase",   "consume",
                                   "inside",     "postpaid",   "prepaid",    "rooms",
                                   "types",      "addons",     "Advance",    "Walk-in",
                                   "1e+300",     "-1",         "NaN",        "../../etc/passwd",
                                   "101",        "admin"};
    if (bytes.next() % 8 == 0) return boost::json::string(300, 'W');
    const std::size_t fixed = std::size(kTexts);
    const std::size_t choice = bytes.pick(fixed + texts_.size());
    if (choice < fixed) return kTexts[choice];
    return texts_[choice - fixed].c_str();
  }

  std::vector<std::string> keys_;
  std::vector<std::string> texts_;
};

}  // namespace roomvale::fuzz
