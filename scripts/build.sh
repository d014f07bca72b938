#!/usr/bin/env bash
# Configures and builds one tree. Usage: scripts/build.sh [build-dir] [Release|Debug|Asan]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
kind=${2:-Release}
extra=()
if [ "$kind" = "Asan" ]; then
  extra+=(-DCMAKE_BUILD_TYPE=Debug -DSIPHON_SANITIZE=ON)
else
  extra+=(-DCMAKE_BUILD_TYPE="$kind")
fi
if [ -n "${CI:-}" ]; then extra+=(-DSIPHON_WERROR=ON); fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
# Paths below the work tree are hashed relative to it, so a fresh clone elsewhere reuses
# what ccache kept from this one.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
cmake --build "$dir" --parallel "$(scripts/jobs.sh)"
