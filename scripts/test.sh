#!/usr/bin/env bash
# Installs, builds and runs every test. Usage: scripts/test.sh [build-dir] [Release|Debug|Asan]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${SIPHON_SKIP_INSTALL:-}" ]; then scripts/install-deps.sh; fi
dir=${1:-build}
kind=${2:-Release}
scripts/build.sh "$dir" "$kind"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
