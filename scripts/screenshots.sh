#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ from fixed-step bounded runs
# (the same frames every time): a fresh planet 1, the bot digging with a full
# stack, and the upgrade popup as the bot buys its first upgrade.
# Usage: scripts/screenshots.sh [build-dir] [WxH]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
size="${2:-540x960}"
[ -x "$build/siphon" ] || scripts/build.sh "$build" Release
mkdir -p docs
shoot() {  # name, then the game's flags
  local name="$1"; shift
  local data
  data="$(mktemp -d)"
  SDL_VIDEODRIVER=offscreen "$build/siphon" --size "$size" --data-dir "$data" --log-level warn \
    --screenshot "docs/$name.png" "$@" >/dev/null
  rm -rf "$data"
  echo "docs/$name.png"
}
shoot fresh-planet --frames 90
shoot full-stack --bot --frames 330
shoot upgrade-popup --bot --frames 975
