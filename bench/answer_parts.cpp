/*
 * Runs registered commands and turns their answers into the text that is sent out, so that the
 * cost of each stage can be seen. Both the size and the timing function go through answer_of,
 * which ends the process on a failed command, so neither has to handle an error answer.
 */
#include "bench/answer_parts.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_support.hpp"
#include "core/json/json_text.hpp"

namespace roomvale::bench {

bridge::Answer answer_of(const bridge::Registry& registry, const std::string& name,
                         const boost::json::object& args) {
  // The name has to be registered already, since what find returns is dereferenced directly.
  auto answer = registry.run(*registry.find(name), args);
  if (!answer.ok) {
    std::fprintf(stderr, "%s failed: %s\n", name.c_str(), answer.error.c_str());
    std::exit(1);
  }
  return answer;
}

std::size_t answer_bytes(const bridge::Registry& registry, const std::string& name,
                         const boost::json::object& args) {
  return json::to_text(answer_of(registry, name, args).envelope()).size();
}

void print_parts(const bridge::Registry& registry, const std::string& name,
                 const boost::json::object& args, int runs) {
  std::vector<double> run, envelope, text;
  std::size_t bytes = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = Steady::now();
    // The lookup of the command counts towards the command's time, as it happens inside answer_of.
    auto answer = answer_of(registry, name, args);
    run.push_back(ms_since(start));
    start = Steady::now();
    // The answer is given up here and not used again in this round; the text stage works on the
    // finished envelope alone.
    const boost::json::value whole = std::move(answer).envelope();
    envelope.push_back(ms_since(start));
    start = Steady::now();
    bytes = json::to_text(whole).size();
    text.push_back(ms_since(start));
  }
  std::printf("  %-30s command %7.2f, envelope %6.2f, text %7.2f ms (%zu bytes)\n", name.c_str(),
              median(run), median(envelope), median(text), bytes);
}

}  // namespace roomvale::bench
