#!/usr/bin/env bash
# Installs, builds and starts the game on planet 1: a window when there is a
# display, otherwise the autoplay bot plays two minutes of game time headless
# and prints its progress.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build Release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/siphon "$@"
else
  exec build/siphon --headless --bot --minutes 2 --log-level warn "$@"
fi
