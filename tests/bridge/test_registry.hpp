#pragma once
#include <stdexcept>

#include "core/bridge/registry.hpp"

namespace roomvale::bridge::testing {

// A few commands that exercise every path of the registry.
inline Registry make_test_registry() {
  Registry registry;
  registry.add({"echo",
                {{"text", ArgType::Text}, {"count", ArgType::WholeNumber, false},
                 {"flag", ArgType::Bool, false}},
                "",
                kBoth,
                false,
                [](const boost::json::object& args) { return boost::json::value(args); }});
  registry.add({"refuse", {}, "", kBoth, false, [](const boost::json::object&) -> boost::json::value {
                  throw CommandError(ErrorKind::Invalid, "Room number is required");
                }});
  registry.add({"explode", {}, "", kBoth, false, [](const boost::json::object&) -> boost::json::value {
                  throw std::out_of_range("vector index 7");
                }});
  registry.add({"guarded", {}, "edit_booking", kBoth, false,
                [](const boost::json::object&) { return boost::json::value(true); }});
  registry.add({"window_only", {}, "", kWebView, false,
                [](const boost::json::object&) { return boost::json::value(1); }});
  registry.add({"pick_folder", {}, "", kWebView, true,
                [](const boost::json::object&) { return boost::json::value(nullptr); }});
  return registry;
}

}  // namespace roomvale::bridge::testing
