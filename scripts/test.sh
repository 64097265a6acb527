#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole
# suite in an optimised build, then the whole suite again, GUI and its child
# processes included, under AddressSanitizer and UndefinedBehaviorSanitizer.
# The GUI tests play their sounds into a sound server of their own and speak
# through a speech service of their own, both started here and stopped when
# the script ends.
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
speech_pid=""
tests_pid=""
# Asks a process group of ours to end and waits until every process in it is
# gone (the speech service's voices, the tests' children), so that nothing
# of it outlives the script; what has not ended within five seconds is
# killed, so that nothing hung keeps the script from ending.
stop_group() {
  kill -TERM -- "-$1" 2>/dev/null || return 0
  for _ in $(seq 50); do
    if ! kill -0 -- "-$1" 2>/dev/null; then break; fi
    sleep 0.1
  done
  kill -KILL -- "-$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
stop_all() {
  # Tests cut short first, with every process they started; then the speech
  # service, before the sound server it plays into.
  for pid in "$tests_pid" "$speech_pid" "$sound_pid"; do
    if [ -n "$pid" ]; then stop_group "$pid"; fi
  done
  # Anything else that was started to work in this folder.
  pkill -KILL -f -- "$sound/" 2>/dev/null || true
  rm -rf "$sound"
}
trap stop_all EXIT
# So that an interrupted run stops everything too. The servers and the tests
# run in process groups of their own, out of reach of the terminal's Ctrl-C,
# so that they are stopped here, and in that order.
trap 'exit 129' HUP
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
  setsid pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 \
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
# The tests that need the server skip only when it is said here not to be
# there; one that is there and cannot be reached fails them.
if pactl info >/dev/null 2>&1; then
  export VELLUNA_TEST_SOUND_SERVER=1
  echo "The tests' sound server answered."
else
  echo "The tests' sound server did not start; the tests that need it are skipped. It said:"
  cat "$sound/log"
fi

# The speech service: speech-dispatcher with the system's configuration and
# voices, playing into the sound server above. Its socket, logs and whatever
# it keeps go in a folder of its own beside the sound server's, which also
# stands for the user's folders, so that it reads none of the user's
# configuration or voices and writes nothing in the home. It runs until it is
# stopped: a timeout would end it in a pause between two tests that speak.
# Its voices run in processes of their own, in its process group.
speech="$sound/speech"
mkdir -p "$speech/log"
env -u DISPLAY -u WAYLAND_DISPLAY \
  HOME="$speech" XDG_CONFIG_HOME="$speech" XDG_DATA_HOME="$speech/data" \
  XDG_CACHE_HOME="$speech" XDG_RUNTIME_DIR="$speech" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$sound/no-bus" \
  setsid speech-dispatcher --run-single --timeout 0 \
  --communication-method unix_socket --socket-path "$speech/socket" \
  --pid-file "$speech/pid" --log-dir "$speech/log" \
  >"$speech/out" 2>&1 </dev/null &
speech_pid=$!
# Every client, a test's child that has a home and runtime folder of its own
# included, goes to this service, and none starts one of its own: one started
# from a test's temporary home used to outlive the tests. Without this
# service the tests run without speech, as on a machine that has none.
export SPEECHD_ADDRESS="unix_socket:$speech/socket" SPEECHD_CMD=/bin/false
for _ in $(seq 300); do
  if [ -S "$speech/socket" ]; then break; fi
  if ! kill -0 "$speech_pid" 2>/dev/null; then break; fi
  sleep 0.1
done
# Told to the tests only when it answers (a cancel of nothing, which says
# nothing).
if [ -S "$speech/socket" ] && spd-say -C >/dev/null 2>&1; then
  export VELLUNA_TEST_SPEECH_SERVICE=1
  echo "The tests' speech service answered."
else
  # The end of its log says why; the rest is mostly the voices it found.
  echo "The tests' speech service did not answer; the tests that need it are skipped. It said:"
  cat "$speech/out"
  tail -n 30 "$speech/log/speech-dispatcher.log" 2>/dev/null || true
fi

# CI runs the tests in the order they are written, whatever the environment
# asks; a shuffled run (--gtest_shuffle) is for a developer looking for tests
# that lean on each other.
export GTEST_SHUFFLE=0

# Runs a test command in a process group of its own and waits for it in a
# way that a signal to this script interrupts at once: bash runs no trap
# until a command in the foreground has ended, and a TERM would leave the
# tests running to their end, and the servers with them. The tests get back
# the Ctrl-C and quit signals that bash has a command started this way
# ignore.
run_tests() {
  (
    trap - INT QUIT
    exec setsid "$@"
  ) &
  tests_pid=$!
  local result=0
  wait "$tests_pid" || result=$?
  # Whatever the tests left running goes with them.
  stop_group "$tests_pid"
  tests_pid=""
  return "$result"
}

status=0
run_tests env QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure || status=1
# A sanitizer's first report ends the process with a failure, a child's as
# well (its parent test reads the report in its output). The suppressions
# name leaks of system libraries that the program cannot free; they are
# recognised only in whole stacks, and the system libraries are built without
# the frame pointers that the fast way of taking one needs.
run_tests env ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure || status=1
exit $status
