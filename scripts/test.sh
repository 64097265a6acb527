#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# suite in an optimised build, then the core tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLUNA_SANITIZE=ON \
  -DVELLUNA_GUI=OFF -DVELLUNA_BENCH=OFF
cmake --build build-asan -j "$jobs"

# CI runs the tests in the order they are written, whatever the environment
# asks; a shuffled run (--gtest_shuffle) is for a developer looking for tests
# that lean on each other.
export GTEST_SHUFFLE=0

status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure || status=1
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure || status=1
exit $status
