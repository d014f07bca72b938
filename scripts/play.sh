#!/usr/bin/env bash
# Installs, builds and starts the game: a window when there is a display,
# otherwise the autoplay bot runs headless for a short session.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build Release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/siphon "$@"
else
  exec build/siphon --headless --frames 600 "$@"
fi
