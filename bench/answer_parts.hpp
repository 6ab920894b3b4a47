#pragma once
// A command called as the bridge answers it, for the benchmarks: the
// command, its envelope and the text the window and the command line send.
#include <boost/json/object.hpp>
#include <cstddef>
#include <string>

#include "core/bridge/registry.hpp"

namespace roomvale::bench {

// The command's answer; a failure is printed and ends the benchmark.
bridge::Answer answer_of(const bridge::Registry& registry, const std::string& name,
                         const boost::json::object& args);

// The whole answer path (command, envelope, text); answers the text's size.
std::size_t answer_bytes(const bridge::Registry& registry, const std::string& name,
                         const boost::json::object& args);

// Where one call's time goes: the medians of the command, the envelope and
// the text over `runs` calls, on one line.
void print_parts(const bridge::Registry& registry, const std::string& name,
                 const boost::json::object& args, int runs);

}  // namespace roomvale::bench
