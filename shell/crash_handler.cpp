/*
 * Writes a crash record when the process dies of a fatal signal or an uncaught exception, then
 * lets it die. Both handlers put the default signal action back before they end the process, so
 * the system still sees an abnormal exit.
 */
#include "shell/crash_handler.hpp"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <string>

#include "host/crash_report.hpp"

namespace roomvale::shell {
namespace {

const char* signal_name(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "segmentation fault (SIGSEGV)";
    case SIGABRT:
      return "abort (SIGABRT)";
    case SIGFPE:
      return "arithmetic fault (SIGFPE)";
    case SIGILL:
      return "illegal instruction (SIGILL)";
    case SIGBUS:
      return "bus error (SIGBUS)";
  }
  return "fatal signal";
}

void on_fatal_signal(int sig) {
  // Best effort: the process is going down anyway, and a record is worth
  // the risk of calling non-reentrant code here.
  std::signal(sig, SIG_DFL);
  host::record_crash(signal_name(sig), "<unknown>");
  std::raise(sig);
}

void on_terminate() {
  std::string what = "uncaught exception";
  // Null when std::terminate was called with no exception active; the general text then stays, as
  // it does for exceptions not derived from std::exception.
  if (auto current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
  }
  host::record_crash(what, "<unknown>");
  // Without this reset, abort would enter on_fatal_signal and record the same death twice.
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

void install_crash_handler() {
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(sig, on_fatal_signal);
  std::set_terminate(on_terminate);
}

}  // namespace roomvale::shell
