/*
 * Builds a small registry for the bridge tests, in which each command stands for one outcome:
 * success, refusal, fault, permission or audience. Tests compare the message texts and command
 * names literally, so changing one here means changing the expected answers too.
 */
#pragma once
#include <stdexcept>

#include "core/bridge/registry.hpp"

namespace roomvale::bridge::testing {

// A few commands that exercise every path of the registry.
inline Registry make_test_registry() {
  Registry registry;
  registry.add({.name = "echo",
                .args = {{"text", ArgType::Text},
                         {"count", ArgType::WholeNumber, false},
                         {"flag", ArgType::Bool, false}},
                .run = [](const boost::json::object& args) { return boost::json::value(args); }});
  // A CommandError carries its own kind and message into the answer.
  registry.add({.name = "refuse", .run = [](const boost::json::object&) -> boost::json::value {
                  throw CommandError(ErrorKind::Invalid, "Room number is required");
                }});
  // Any other exception counts as a fault: the answer is Failed and a crash report is written.
  registry.add({.name = "explode", .run = [](const boost::json::object&) -> boost::json::value {
                  throw std::out_of_range("vector index 7");
                }});
  registry.add({.name = "guarded",
                .permission = "edit_booking",
                .run = [](const boost::json::object&) { return boost::json::value(true); }});
  registry.add({.name = "window_only", .offered = kWebView, .run = [](const boost::json::object&) {
                  return boost::json::value(1);
                }});
  // Its handler would succeed, so a failed call shows that it was refused before running.
  registry.add({.name = "pick_folder",
                .offered = kWebView,
                .gui = true,
                .run = [](const boost::json::object&) { return boost::json::value(nullptr); }});
  return registry;
}

}  // namespace roomvale::bridge::testing
