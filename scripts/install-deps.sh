#!/usr/bin/env bash
# Installs every Debian 12 package the game, its tests and its benchmarks need.
# Safe to run again: apt-get skips what is already there. Needs root (or sudo).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends \
  pkg-config cmake ninja-build g++ git \
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libimgui-dev \
  libbullet-dev librecast-dev libsqlite3-dev sqlite3 nlohmann-json3-dev \
  libglm-dev libfmt-dev libcli11-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0 time clang-format ccache
