#!/usr/bin/env bash
# Fuzzing campaigns with libFuzzer (clang, ASan + UBSan) of base64, the
# loader and the JSON-lines command layer, each from its corpus under
# fuzz/corpus/<target>, which keeps what the run found.
#   fuzz/run.sh [runs]   default 1000000 executions per target; scripts/test.sh
#                        runs a short seeded round (FUZZ_SHORT=1).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-1000000}"
BUILD="$ROOT/build-fuzz"
if [[ ! -f "$BUILD/build.ninja" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DROOMVALE_SANITIZE=ON -DROOMVALE_BUILD_FUZZ=ON -DROOMVALE_BUILD_SHELL=OFF \
    -DROOMVALE_BUILD_TESTS=OFF -DROOMVALE_BUILD_BENCH=OFF "${launcher[@]}" >"$BUILD.configure.log" 2>&1 \
    || { cat "$BUILD.configure.log"; exit 1; }
fi
nice -n 15 cmake --build "$BUILD" -j2 --target roomvale_base64_fuzz roomvale_loader_fuzz roomvale_json_lines_fuzz
status=0
for target in base64 loader json_lines; do
  corpus="$ROOT/fuzz/corpus/$target"
  if [[ -n "${FUZZ_SHORT:-}" ]]; then
    # Seeded and short: new inputs go to a scratch folder, not the corpus.
    scratch="$(mktemp -d)"
    nice -n 15 "$BUILD/bin/roomvale_${target}_fuzz" -seed=1 -runs=20000 -max_total_time=30 \
      -timeout=10 -print_final_stats=1 "$scratch" "$corpus" 2>&1 | tail -3 || status=1
    rm -rf "$scratch"
  else
    nice -n 15 "$BUILD/bin/roomvale_${target}_fuzz" -runs="$RUNS" -max_total_time=1200 -timeout=10 \
      -print_final_stats=1 "$corpus" 2>&1 | tail -12 || status=1
  fi
done
exit $status
