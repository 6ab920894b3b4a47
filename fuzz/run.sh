#!/usr/bin/env bash
# Fuzzing campaigns with libFuzzer (clang, ASan + UBSan) of base64, the
# loader and the JSON-lines command layer, each from its corpus under
# fuzz/corpus/<target>, which keeps what the run found.
#   fuzz/run.sh [runs] [targets…]   default 1000000 executions of each of
#                        base64, loader and json_lines, one after the other.
#   FUZZ_SHORT=1         a short seeded round (scripts/test.sh runs its own,
#                        through the replaying drivers of the sanitizer build).
#   FUZZ_MAX_SECONDS caps each target's campaign (default 1200; the loader
#                        hashes a password for most inputs and needs about an
#                        hour for a million on two cores).
#   FUZZ_JOBS=N          N workers per target sharing its corpus, each running
#                        runs/N inputs (logs in fuzz-<n>.log of the current folder).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
RUNS="${1:-1000000}"
BUILD="$ROOT/build-fuzz"
"$ROOT/scripts/setup.sh" fuzz
# The loader and command targets write and sync files for every input; in
# a memory-backed folder the disk does not set their pace.
if [[ -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
status=0
targets=("${@:2}")
((${#targets[@]})) || targets=(base64 loader json_lines)
for target in "${targets[@]}"; do
  corpus="$ROOT/fuzz/corpus/$target"
  if [[ -n "${FUZZ_SHORT:-}" ]]; then
    # Seeded and short: new inputs go to a scratch folder, not the corpus.
    scratch="$(mktemp -d)"
    nice -n 15 "$BUILD/bin/roomvale_${target}_fuzz" -seed=1 -runs=20000 -max_total_time=30 \
      -timeout=10 -print_final_stats=1 "$scratch" "$corpus" 2>&1 | tail -3 || status=1
    rm -rf "$scratch"
  else
    jobs="${FUZZ_JOBS:-1}"
    parallel=()
    ((jobs > 1)) && parallel=(-jobs="$jobs" -workers="$jobs")
    nice -n 15 "$BUILD/bin/roomvale_${target}_fuzz" -runs="$((RUNS / jobs))" "${parallel[@]}" \
      -max_total_time="${FUZZ_MAX_SECONDS:-1200}" -timeout=10 \
      -print_final_stats=1 "$corpus" 2>&1 | tail -12 || status=1
  fi
done
exit $status
