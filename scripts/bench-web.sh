#!/usr/bin/env bash
# The browser build's figures: download sizes (gzipped, as a server would send them) and the
# frame time of planet 1 with the autoplay bot in headless Chromium (SwiftShader WebGL 2),
# beside the desktop build's on SDL's offscreen driver (same scene, seed and size).
# Usage: scripts/bench-web.sh [web-build-dir] [native-build-dir] [seconds]
# Run both builds first (scripts/build-web.sh, scripts/build.sh build Release).
set -euo pipefail
cd "$(dirname "$0")/.."
web=${1:-build-web}
native=${2:-build}
seconds=${3:-20}

echo "== download size"
total=0
for f in siphon.html siphon.js siphon.wasm siphon.data; do
  raw=$(stat -c %s "$web/$f")
  gz=$(gzip -9 -c "$web/$f" | wc -c)
  total=$((total + gz))
  printf '%-12s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
done
printf '%-12s %9s        %9d gzipped\n' "all" "" "$total"

echo "== headless Chromium, planet 1, the bot playing for $seconds s"
node web/page-check.js --dir "$web" --bench "$seconds"

echo "== desktop build, SDL offscreen, the same scene"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { # frames -> seconds of wall time
  rm -rf "$data"/*
  local start end
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=offscreen "$native/siphon" --bot --seed 7 --size 540x960 --frames "$1" \
    --log-level warn --data-dir "$data" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' 
}
short=$(run 120)
long=$(run $((120 + 60 * seconds)))
echo "$short $long $seconds" | awk '{ printf "%d frames: %.2f ms a frame (after the first 120)\n", 60 * $3, 1000 * ($2 - $1) / (60 * $3) }'
