#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ from fixed-step bounded runs
# (the same frames every time): a fresh planet 1, the bot digging with a full
# stack, the upgrade popup as the bot buys its first upgrade, and, after a
# headless bot run to planet 1's first star, the rocket's map and the lift-off.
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
# name, minutes of headless bot play in the same data folder first, then the game's flags
shoot_after() {
  local name="$1" minutes="$2"; shift 2
  local data
  data="$(mktemp -d)"
  "$build/siphon" --headless --bot --minutes "$minutes" --data-dir "$data" --log-level warn >/dev/null
  SDL_VIDEODRIVER=offscreen "$build/siphon" --size "$size" --data-dir "$data" --log-level warn \
    --screenshot "docs/$name.png" "$@" >/dev/null
  rm -rf "$data"
  echo "docs/$name.png"
}
shoot fresh-planet --frames 90
shoot full-stack --bot --frames 330
shoot upgrade-popup --bot --frames 975
shoot_after rocket-map 4.7 --bot --frames 140
shoot_after lift-off 4.7 --bot --frames 260
