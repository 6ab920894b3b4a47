// A driver for the fuzz targets without libFuzzer: replays every input of
// the given corpus folders, then a seeded round of mutations of them (bit
// flips, bytes changed, inserted, dropped or repeated, two inputs spliced).
// The test command runs it in the sanitizer build, so a short round needs no
// second compiler build; the long campaigns run under libFuzzer (run.sh).
//   <target>_replay <mutations> <seed> <corpus folder>...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Loads the corpus into memory, then feeds the fuzz target each entry unchanged and after that the
// requested number of mutated copies. Both rounds pass through run, which ignores the target's
// result, so a fault shows only when it ends the process. One generator, seeded from the command
// line, drives every choice in mutate, so one build repeats its mutations for the same seed and
// corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target may leave it out: its address is then null, which main tests before the call.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

using Input = std::vector<std::uint8_t>;

std::vector<Input> read_corpus(int count, char** folders) {
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < count; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator(folders[i])) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  // mutate picks entries by index, so a different listing order would give the same seed other
  // mutations.
  std::sort(files.begin(), files.end());  // the same order on every machine
  std::vector<Input> corpus;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return corpus;
}

void run(const Input& input) { LLVMFuzzerTestOneInput(input.data(), input.size()); }

// The corpus must not be empty: pick(0) would wrap its upper limit round to the largest size_t.
// main checks this first.
Input mutate(const std::vector<Input>& corpus, std::mt19937_64& random) {
  const auto pick = [&](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  Input input = corpus[pick(corpus.size())];
  // One to four steps, each applied to the result of the one before.
  const std::size_t steps = 1 + pick(4);
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t at = input.empty() ? 0 : pick(input.size());
    switch (pick(6)) {
      case 0:
        if (!input.empty()) input[at] ^= static_cast<std::uint8_t>(1u << pick(8));
        break;
      case 1:
        if (!input.empty()) input[at] = static_cast<std::uint8_t>(pick(256));
        break;
      case 2:
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), 1 + pick(8),
                     static_cast<std::uint8_t>(pick(256)));
        break;
      case 3:
        if (!input.empty()) {
          // Clamped to the bytes left: at offset 7 of 10, a draw of 16 still drops only 3.
          const std::size_t length = std::min(input.size() - at, 1 + pick(16));
          input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                      input.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        break;
      case 4:
        if (!input.empty()) {
          const std::size_t length = std::min(input.size() - at, 1 + pick(16));
          // Copied out first, because insert may not take its source range from the vector it
          // changes.
          const Input piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                            input.begin() + static_cast<std::ptrdiff_t>(at + length));
          input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), piece.begin(), piece.end());
        }
        break;
      default: {
        const Input& other = corpus[pick(corpus.size())];
        const std::size_t from = other.empty() ? 0 : pick(other.size());
        // Keeps the bytes before `at` and appends the other input's tail: at 3, with from 5 of 8,
        // gives 3 + 3 = 6 bytes.
        input.resize(at);
        input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      }
    }
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <mutations> <seed> <corpus folder>...\n", argv[0]);
    return 2;
  }
  const long mutations = std::strtol(argv[1], nullptr, 10);
  std::mt19937_64 random(std::strtoull(argv[2], nullptr, 10));
  const std::vector<Input> corpus = read_corpus(argc - 3, argv + 3);
  if (corpus.empty()) {
    std::fprintf(stderr, "no inputs in the corpus\n");
    return 2;
  }
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  for (const Input& input : corpus) run(input);
  // Each mutation starts from an unchanged corpus entry, so changes do not pile up between rounds.
  // A count that is not a number parses as 0 and skips this round.
  for (long i = 0; i < mutations; ++i) run(mutate(corpus, random));
  std::printf("%zu inputs and %ld mutations ran without a fault\n", corpus.size(), mutations);
  return 0;
}
