#pragma once
#include <boost/json/value.hpp>
#include <functional>
#include <future>
#include <string>

#include "core/bridge/core_thread.hpp"
#include "core/bridge/registry.hpp"

namespace roomvale::bridge {

// Carries calls from a front end (window or CLI) to the core thread and their
// answers back. Checks happen before a call is queued; GUI commands are left
// to the caller, which runs them on its own thread.
class Dispatcher {
 public:
  explicit Dispatcher(Registry& registry);

  Registry& registry() { return registry_; }

  // `done` is called on the core thread.
  void submit(const std::string& name, boost::json::value args, Audience from,
              std::function<void(Answer)> done);

  // Blocking form, for the CLI and tests.
  Answer call(const std::string& name, boost::json::value args, Audience from);

 private:
  Registry& registry_;
  CoreThread core_;
};

}  // namespace roomvale::bridge
