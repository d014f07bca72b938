#!/usr/bin/env bash
# Builds the browser version of the game: build-web/siphon.html, .js, .wasm and .data.
# Installs Debian's emscripten and the sources' tools, builds the libraries once into a cache
# folder (scripts/web-deps.sh), then the game and its tests with the same CMake files as the
# desktop build. Usage: scripts/build-web.sh [build-dir]
#   SIPHON_WEB_DEPS  the cache folder (default build-web-deps, git-ignored)
#   SIPHON_SKIP_INSTALL=1  skip apt-get
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-web}
deps=${SIPHON_WEB_DEPS:-$root/build-web-deps}
jobs=${SIPHON_JOBS:-$(scripts/jobs.sh)}

if [ -z "${SIPHON_SKIP_WEB_INSTALL:-}" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # emscripten brings clang, lld, binaryen and node; dpkg-dev gives apt-get source; the
  # header-only libraries and the font come from the same -dev packages the desktop uses.
  $SUDO apt-get install -y -qq --no-install-recommends \
    emscripten dpkg-dev xz-utils ca-certificates cmake ninja-build make gcc tcl \
    nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev fonts-dejavu-core >/dev/null
fi

SIPHON_JOBS=$jobs scripts/web-deps.sh "$deps"
source scripts/web-env.sh "$deps"

# Warnings show but do not stop this build: clang sees a few that the desktop's g++ does not,
# and the desktop build is the one that keeps them at zero.
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSIPHON_BUILD_BENCH=OFF \
  -DSIPHON_WEB_DEPS="$deps/prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" >/dev/null
cmake --build "$out" --parallel "$jobs"
echo "== web build ready: $out/siphon.html (serve it with scripts/serve-web.sh)"
