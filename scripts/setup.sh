#!/usr/bin/env bash
# Installs whatever is missing (Debian packages from deps/apt-packages.txt,
# npm packages from the lock files) and builds. Quiet when nothing is missing.
#   scripts/setup.sh app    – the normal build (app, CLI, benchmarks)
#   scripts/setup.sh tests  – the above plus the sanitizer build of the tests
#                             (with the fuzz targets' replaying drivers)
#   scripts/setup.sh fuzz   – the libFuzzer targets only (clang, build-fuzz/)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WHAT="${1:-app}"
log() { echo "[setup] $*"; }

install_debian_packages() {
  local wanted=() missing=()
  mapfile -t wanted < <(grep -Ev '^\s*(#|$)' "$ROOT/deps/apt-packages.txt")
  command -v node >/dev/null && command -v npm >/dev/null || wanted+=(nodejs npm)
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  ((${#missing[@]} == 0)) && return 0
  log "installing Debian packages: ${missing[*]}"
  local sudo=""; ((EUID == 0)) || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# npm ci again only when the lock file changed since the last install.
install_npm_packages() {
  local dir="$1" stamp="$1/node_modules/.roomvale-lock.sha"
  local sum; sum="$(sha256sum "$dir/package-lock.json" | cut -d' ' -f1)"
  [[ -f "$stamp" && "$(cat "$stamp")" == "$sum" ]] && return 0
  log "installing npm packages in ${dir#"$ROOT"/}"
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  echo "$sum" >"$stamp"
}

# Configure once, then build (all targets, or those in $BUILD_TARGETS); the
# output is shown only when something fails.
build() {
  local dir="$1"; shift
  if [[ ! -f "$dir/build.ninja" ]]; then
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >"$dir.configure.log" 2>&1 \
      || { cat "$dir.configure.log"; exit 1; }
  fi
  local out targets=()
  [[ -n "${BUILD_TARGETS:-}" ]] && read -ra targets <<<"--target $BUILD_TARGETS"
  if ! out="$(cmake --build "$dir" -j2 "${targets[@]}" 2>&1)"; then echo "$out"; exit 1; fi
  grep -q "no work to do" <<<"$out" || log "built ${dir#"$ROOT"/}"
}

# The fuzz targets need clang's libFuzzer; only they are built there.
build_fuzz() {
  BUILD_TARGETS="roomvale_base64_fuzz roomvale_loader_fuzz roomvale_json_lines_fuzz" \
    build "$ROOT/build-fuzz" -DCMAKE_CXX_COMPILER=clang++ -DROOMVALE_SANITIZE=ON -DROOMVALE_BUILD_FUZZ=ON \
    -DROOMVALE_BUILD_SHELL=OFF -DROOMVALE_BUILD_TESTS=OFF -DROOMVALE_BUILD_BENCH=OFF
}

install_debian_packages
if [[ "$WHAT" == fuzz ]]; then
  build_fuzz
  exit 0
fi
install_npm_packages "$ROOT/ui"
build "$ROOT/build" -DROOMVALE_BUILD_TESTS=OFF
if [[ "$WHAT" == tests ]]; then
  install_npm_packages "$ROOT/tests/e2e"
  build "$ROOT/build-asan" -DROOMVALE_SANITIZE=ON -DROOMVALE_BUILD_SHELL=OFF -DROOMVALE_BUILD_BENCH=OFF
fi
