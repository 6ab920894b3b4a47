#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Roomvale. Without a display it
# starts a virtual one (Xvfb) and says how to stop it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/setup.sh" app

# The web view's own sandbox cannot run as root.
((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1440x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  export DISPLAY="$display"
  echo "No display found: Roomvale runs under Xvfb on $DISPLAY (pid $xvfb_pid)."
  echo "Stop it with Ctrl+C, or: pkill -f build/bin/roomvale"
  echo "Screenshot: DISPLAY=$DISPLAY import -window root roomvale.png"
fi
"$ROOT/build/bin/roomvale" "$@"
