#!/usr/bin/env bash
# Soak: a whole campaign headless from an empty data folder, with the game's
# resident memory sampled from /proc every second. Writes into OUT (default
# /tmp/siphon-soak): rss.csv (wall seconds, planet, resident kB), the bot's
# output, the pacing report and its chart, and prints the figures: resident
# memory when planet 2 begins and its most after, the growth, each planet's
# arrival and most, and the log's error and warn lines. Fails when memory
# grows by more than 10 MB after the first planet or the log holds an error line.
# Usage: scripts/soak.sh [build-dir] [OUT] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-/tmp/siphon-soak}
seed=${3:-1}
limit_kb=$((10 * 1024))
rm -rf "$out"
mkdir -p "$out"
"$build/siphon" --headless --campaign --seed "$seed" --report "$out/report" \
  --data-dir "$out/data" >"$out/bot.txt" 2>&1 &
pid=$!
echo "wall_s,planet,rss_kb" >"$out/rss.csv"
start=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  planet=$(grep -o '] planet [0-9]*' "$out/bot.txt" 2>/dev/null | tail -1 | awk '{print $3}' || true)
  [ -n "$rss" ] && echo "$(($(date +%s) - start)),${planet:-0},$rss" >>"$out/rss.csv"
  sleep 1
done
status=0
grew=0
wait "$pid" || status=$?
scripts/pacing-chart.sh "$out/report" || true
summary=$(awk -F, -v limit="$limit_kb" 'NR > 1 && $2 >= 2 {
    if (!base) base = $3
    if ($3 > most) most = $3
  }
  END {
    if (!base) { print "never left planet 1"; exit 1 }
    printf "resident at planet 2: %d kB, most after: %d kB, growth %d kB\n", base, most, most - base
    if (most - base > limit) exit 1
  }' "$out/rss.csv") || grew=1
echo "soak: $summary"
# Resident memory as each planet begins and its most while there.
awk -F, 'NR > 1 && $2 > 0 {
    if (!($2 in first)) { first[$2] = $3; order[++n] = $2 }
    if ($3 > most[$2]) most[$2] = $3
  }
  END {
    for (i = 1; i <= n; ++i)
      printf "soak: planet %d: %d kB on arrival, %d kB at most\n", order[i], first[order[i]], most[order[i]]
  }' "$out/rss.csv"
errors=$(grep -c '\[error\]' "$out/data/siphon.log" || true)
echo "soak: ${errors:-0} error lines in the log; game exited with $status"
grep '\[error\]' "$out/data/siphon.log" | head -5 || true
echo "soak: $(grep -c '\[warn\]' "$out/data/siphon.log" || true) warn lines in the log"
grep '\[warn\]' "$out/data/siphon.log" | head -5 || true
tail -2 "$out/bot.txt"
[ "${errors:-0}" -eq 0 ] && [ "$status" -eq 0 ] && [ "$grew" -eq 0 ]
