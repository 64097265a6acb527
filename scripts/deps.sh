#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the
# application need and this machine lacks. Safe to run again: it installs
# nothing that is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  # The desktop's event sounds: the library, and its way into the sound
  # server, where it keeps the samples.
  libcanberra-dev libcanberra-pulse
  # The desktop's speech service, which the program speaks through, its
  # client library, and the voices it speaks in.
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng
  # The tests' private sound server, and pactl to ask it whether it is up.
  pulseaudio pulseaudio-utils
  xvfb xauth fonts-dejavu-core
  # The face is laid out for Helvetica's letter widths (Liberation Sans has
  # them); Symbola has the Return arrow of the key labels.
  fonts-liberation2 fonts-symbola
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
