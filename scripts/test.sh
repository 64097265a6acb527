#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# suite in an optimised build, then the whole suite again, GUI and its child
# processes included, under AddressSanitizer and UndefinedBehaviorSanitizer.
# The GUI tests play their sounds and speech into a sound server of their
# own, started here and stopped when the script ends.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

# Unoptimised: the sanitized tests take seconds either way, and on a small
# machine optimising a second copy of the GUI costs more than it saves.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLUNA_SANITIZE=ON \
  -DVELLUNA_GUI=ON -DVELLUNA_BENCH=OFF
cmake --build build-asan -j "$jobs"

# The sound server: PulseAudio with one output that plays into nothing, its
# socket, state and logs in a folder of its own. It reads no configuration of
# the system's or the user's, and reaches no D-Bus, so it neither disturbs a
# desktop session's sound nor starts anything else. Run as root it warns that
# it is meant for users, and works all the same.
sound=$(mktemp -d)
sound_pid=""
stop_sound_server() {
  if [ -n "$sound_pid" ]; then
    kill "$sound_pid" 2>/dev/null || true
    wait "$sound_pid" 2>/dev/null || true
  fi
  rm -rf "$sound"
}
trap stop_sound_server EXIT
# So that an interrupted run stops the server too.
trap 'exit 130' INT
trap 'exit 143' TERM

# No client autospawns a server of its own: without ours the tests run
# without one, as on a machine that has no sound. Clients make a cookie
# where they are told, here rather than in the user's home.
printf 'autospawn = no\n' >"$sound/client.conf"
export PULSE_CLIENTCONFIG="$sound/client.conf" PULSE_COOKIE="$sound/cookie"
env -u DISPLAY -u WAYLAND_DISPLAY \
  HOME="$sound" XDG_CONFIG_HOME="$sound" XDG_RUNTIME_DIR="$sound" \
  PULSE_RUNTIME_PATH="$sound" PULSE_STATE_PATH="$sound" PULSE_CONFIG=/dev/null \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$sound/no-bus" \
  pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 \
  --log-target=stderr -L module-null-sink \
  -L "module-native-protocol-unix socket=$sound/native auth-anonymous=1" \
  >"$sound/log" 2>&1 </dev/null &
sound_pid=$!
# Kept even if the server fails, so that the tests never reach a desktop
# session's server instead.
export PULSE_SERVER="unix:$sound/native"
for _ in $(seq 100); do
  if pactl info >/dev/null 2>&1; then break; fi
  if ! kill -0 "$sound_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "The tests' sound server did not start; the tests run without sound. It said:"
  cat "$sound/log"
fi

# CI runs the tests in the order they are written, whatever the environment
# asks; a shuffled run (--gtest_shuffle) is for a developer looking for tests
# that lean on each other.
export GTEST_SHUFFLE=0

status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure || status=1
# A sanitizer's first report ends the process with a failure, a child's as
# well (its parent test reads the report in its output). The suppressions
# name leaks of system libraries that the program cannot free; they are
# recognised only in whole stacks, and the system libraries are built without
# the frame pointers that the fast way of taking one needs.
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure || status=1
exit $status
