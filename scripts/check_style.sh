#!/usr/bin/env bash
# Fails on C++ that clang-format would change (.clang-format at the root), and
# on ESLint errors or Prettier differences in ui/ and tests/e2e/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
status=0

mapfile -t sources < <(cd "$ROOT" && find core host shell cli tests bench fuzz \
  -name node_modules -prune -o \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) -print | sort)
if ! out="$(cd "$ROOT" && clang-format --dry-run --Werror "${sources[@]}" 2>&1)"; then
  head -60 <<<"$out"
  echo "C++ not formatted as .clang-format says: run clang-format -i on the files above"
  status=1
fi

for dir in ui tests/e2e; do
  (cd "$ROOT/$dir" && npm run --silent lint && npm run --silent format:check) || status=1
done
exit $status
