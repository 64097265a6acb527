#!/usr/bin/env bash
# Installs whatever is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target velluna -j "$jobs"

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

exec build/velluna
