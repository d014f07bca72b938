#!/usr/bin/env bash
# Draws the chart of a bot run's cash and progress over game time from the
# timeline its pacing report left: DIR/timeline.csv -> DIR/pacing.png.
# Usage: scripts/pacing-chart.sh DIR
# Without gnuplot (gnuplot-nox on Debian) it says so and draws nothing.
set -euo pipefail
dir=${1:?usage: scripts/pacing-chart.sh DIR}
if [ ! -f "$dir/timeline.csv" ]; then
  echo "pacing-chart: no $dir/timeline.csv (run the game with --report $dir first)" >&2
  exit 2
fi
if ! command -v gnuplot >/dev/null 2>&1; then
  echo "pacing-chart: gnuplot is not installed (apt-get install gnuplot-nox); no chart drawn"
  exit 0
fi
gnuplot <<GP
set datafile separator ','
set terminal pngcairo size 1200,600 font 'DejaVu Sans,11'
set output '$dir/pacing.png'
set title 'Cash and progress over game time'
set xlabel 'game time (minutes)'
set ylabel 'cash'
set y2label 'planets done (planet - 1 + its progress), stars / 3'
set y2tics
set ytics nomirror
set key left top
set grid
plot '$dir/timeline.csv' skip 1 using (\$1/60):3 with lines lw 2 title 'cash' axes x1y1, \
     '' skip 1 using (\$1/60):(\$2 - 1 + \$5) with lines lw 2 title 'planet progress' axes x1y2, \
     '' skip 1 using (\$1/60):(\$6/3.0) with steps lw 1 title 'stars / 3' axes x1y2
GP
echo "pacing-chart: $dir/pacing.png"
