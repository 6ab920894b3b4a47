// roomvale-cli: the core's commands over JSON lines on standard input/output,
// for administrators' scripts and for tests.
#include <iostream>

#include "core/app/allocator_settings.hpp"
#include "core/app/app_commands.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/bridge/json_lines.hpp"

int main() {
  roomvale::app::tune_allocator();
  std::ios::sync_with_stdio(false);
  roomvale::bridge::Registry registry;
  roomvale::app::add_app_commands(registry);
  roomvale::bridge::Dispatcher dispatcher(registry);
  roomvale::bridge::run_json_lines(std::cin, std::cout, dispatcher);
  return 0;
}
