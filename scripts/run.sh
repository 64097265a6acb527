#!/usr/bin/env bash
# Installs whatever is missing, builds the calculator when anything changed
# and starts it. A build that is current starts at once; what the tools say
# is kept in build/run.log and shown only when something fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
log=$build/run.log
mkdir -p "$build"

# Shows what the failing step said and stops.
fail() {
  echo "$1 failed; its output (also in $log):" >&2
  cat "$log" >&2
  exit 1
}

# The package check runs again only when the list of packages changed.
stamp=$build/.deps-done
if [ ! -f "$stamp" ] || [ scripts/deps.sh -nt "$stamp" ]; then
  bash scripts/deps.sh
  touch "$stamp"
fi

if [ ! -f "$build/build.ninja" ]; then
  echo "Building the calculator in $build/ (a few minutes the first time)..."
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || fail "Configuring the build"
fi
# Ninja works out by itself what is out of date, CMake's own files included.
jobs=$(nproc 2>/dev/null || echo 2)
build_it() { cmake --build "$build" --target velluna -j "$jobs" >"$log" 2>&1; }
if ! build_it; then
  # A package removed since the last check is the likeliest cause.
  bash scripts/deps.sh
  touch "$stamp"
  build_it || fail "Building the calculator"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'MSG'
The calculator is built (build/velluna), but this session has no display to
show its window on: neither DISPLAY nor WAYLAND_DISPLAY is set.

  - On a desktop, run this command from a terminal inside the desktop session.
  - Over SSH, connect with X forwarding (ssh -X host) and run it again.
  - To start it without any screen (nothing to see, for a quick check that it
    runs), use the virtual display installed with it:
        xvfb-run -a build/velluna
MSG
  exit 2
fi

exec "$build/velluna"
