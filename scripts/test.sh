#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the style checks
# (clang-format, ESLint, Prettier), the core and storage tests under
# AddressSanitizer + UndefinedBehaviorSanitizer (with the structure checks:
# include order, command lists), the interface's unit tests, the end-to-end
# tests of the real window under Xvfb, and short seeded rounds of the crash
# campaign and the fuzz targets.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" tests
status=0

echo "== style (clang-format, ESLint, Prettier)"
"$ROOT/scripts/check_style.sh" || status=1

echo "== core and storage tests (ASan + UBSan)"
(cd "$ROOT/build-asan" && ctest --output-on-failure -j2) || status=1

echo "== interface unit tests"
(cd "$ROOT/ui" && NO_COLOR=1 npx vitest run) || status=1

echo "== end-to-end tests"
((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1
export ROOMVALE_BIN="$ROOT/build/bin/roomvale" ROOMVALE_CLI="$ROOT/build/bin/roomvale-cli"
export ROOMVALE_ARTIFACTS="$ROOT/artifacts"
(cd "$ROOT/tests/e2e" && xvfb-run -a -s "-screen 0 1440x900x24" node --test --test-concurrency=1) || status=1

echo "== flow crash campaign (short, seeded)"
node "$ROOT/bench/store/flow_crash_campaign.mjs" 40 1 || status=1

echo "== fuzz targets (corpus and 3000 seeded mutations each, sanitizer build)"
for target in base64 loader json_lines; do
  # The targets write and sync files for every input: memory-backed folders.
  # Their start-up diagnostics are shown only when a round fails.
  scratch="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
  if ! TMPDIR="$scratch" "$ROOT/build-asan/bin/roomvale_${target}_replay" 3000 1 \
      "$ROOT/fuzz/corpus/$target" 2>"$scratch.log"; then
    tail -40 "$scratch.log"; status=1
  fi
  rm -rf "$scratch" "$scratch.log"
done

exit $status
