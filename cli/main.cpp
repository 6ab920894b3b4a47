// roomvale-cli: the core's commands over JSON lines on standard input/output,
// for administrators' scripts and for tests.
#include <iostream>

#include "core/app/app_commands.hpp"
#include "core/bridge/dispatcher.hpp"
#include "core/bridge/json_lines.hpp"
#include "host/allocator_tuning.hpp"

int main(int, char** argv) {
  roomvale::host::use_tuned_allocator(argv);
  std::ios::sync_with_stdio(false);
  roomvale::bridge::Registry registry;
  roomvale::app::add_app_commands(registry);
  roomvale::bridge::Dispatcher dispatcher(registry);
  roomvale::bridge::run_json_lines(std::cin, std::cout, dispatcher);
  return 0;
}
