#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/ from fixed-step bounded runs
# (the same frames every time): a fresh planet 1, the bot with a full stack
# arriving at the selling station, the upgrade popup as the bot buys its first upgrade,
# the settings panel, and, after a headless bot run to planet 1's first star, the
# rocket's map and the lift-off, at a phone's portrait sizes and in landscape.
# 540x960 shots are docs/NAME.png, other sizes docs/NAME-WxH.png. They are
# multisampled as on a phone's GPU, also where the renderer is llvmpipe.
# Usage: scripts/screenshots.sh [build-dir] [WxH ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x1920 960x540)
[ -x "$build/siphon" ] || scripts/build.sh "$build" Release
mkdir -p docs
for size in "${sizes[@]}"; do
  w="${size%x*}"; h="${size#*x}"
  suffix=""; [ "$size" = 540x960 ] || suffix="-$size"
  # The settings button's centre: (115, 375) canvas units from the top-left, on a
  # canvas of 1080x1920 (portrait) or 2560x1440 (landscape) scaled to fit.
  gear=$(awk -v w="$w" -v h="$h" 'BEGIN {
    if (w > h) { s = w / 2560; if (h / 1440 < s) s = h / 1440 }
    else { s = w / 1080; if (h / 1920 < s) s = h / 1920 }
    printf "%d,%d", 115 * s, 375 * s }')
  shoot() {  # name, then the game's flags
    local name="$1"; shift
    local data
    data="$(mktemp -d)"
    SDL_VIDEODRIVER=offscreen "$build/siphon" --size "$size" --data-dir "$data" --log-level warn \
      --screenshot "docs/$name$suffix.png" --msaa 4 "$@" >/dev/null
    rm -rf "$data"
    echo "docs/$name$suffix.png"
  }
  shoot fresh-planet --frames 90
  shoot full-stack --bot --frames 352
  shoot upgrade-popup --bot --frames 1125
  shoot settings --frames 90 --tap "60:$gear"
  # After minutes of headless bot play in the same data folder.
  shoot_after() {  # name, minutes, then the game's flags
    local name="$1" minutes="$2"; shift 2
    local data
    data="$(mktemp -d)"
    "$build/siphon" --headless --bot --minutes "$minutes" --data-dir "$data" --log-level warn >/dev/null
    SDL_VIDEODRIVER=offscreen "$build/siphon" --size "$size" --data-dir "$data" --log-level warn \
      --screenshot "docs/$name$suffix.png" --msaa 4 "$@" >/dev/null
    rm -rf "$data"
    echo "docs/$name$suffix.png"
  }
  shoot_after rocket-map 12.6 --bot --ads none --frames 700
  shoot_after lift-off 12.6 --bot --ads none --frames 950
done
