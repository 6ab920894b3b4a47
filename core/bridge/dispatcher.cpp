#include "core/bridge/dispatcher.hpp"

#include <memory>

namespace roomvale::bridge {

Dispatcher::Dispatcher(Registry& registry) : registry_(registry) {}

void Dispatcher::submit(const std::string& name, boost::json::value args, Audience from,
                        std::function<void(Answer)> done) {
  // The permission check belongs on the core thread too: it reads who is
  // signed in, which only that thread changes.
  core_.post([this, name, args = std::move(args), from, done = std::move(done)] {
    auto refusal = registry_.check(name, args, from);
    if (!refusal && registry_.find(name)->gui) {
      refusal = Answer::failure(ErrorKind::Invalid, "Unknown command: " + name);
    }
    done(refusal ? std::move(*refusal) : registry_.run(*registry_.find(name), args));
  });
}

Answer Dispatcher::call(const std::string& name, boost::json::value args, Audience from) {
  auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  submit(name, std::move(args), from,
         [promise](Answer answer) { promise->set_value(std::move(answer)); });
  return future.get();
}

}  // namespace roomvale::bridge
