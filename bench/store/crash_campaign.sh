#!/usr/bin/env bash
# Crash campaign: kills a writer at random moments (multi-key saves, backups
# and their pruning) and checks after each kill that db.json and every
# backup hold one committed state. CI runs the same test with 200 kills.
#   bench/store/crash_campaign.sh [kills]   (default 600; build-asan/ must be built)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KILLS="${1:-600}"
ROOMVALE_CRASH_KILLS="$KILLS" nice -n 15 "$ROOT/build-asan/bin/roomvale_store_tests" \
  --gtest_filter='CrashTest.*:StreamedSaveTest.AFailingDisk*' --gtest_brief=1
