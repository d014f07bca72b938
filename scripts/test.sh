#!/usr/bin/env bash
# Installs, builds and runs every test. Usage: scripts/test.sh [build-dir] [Release|Debug|Asan]
#   SIPHON_TEST_SKIP  a ctest regular expression of tests to leave out (CI's sanitizer run
#                     leaves out the longest bot runs, which repeat what the others cover)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${SIPHON_SKIP_INSTALL:-}" ]; then scripts/install-deps.sh; fi
dir=${1:-build}
kind=${2:-Release}
scripts/build.sh "$dir" "$kind"
skip=()
if [ -n "${SIPHON_TEST_SKIP:-}" ]; then skip=(--exclude-regex "$SIPHON_TEST_SKIP"); fi
ctest --test-dir "$dir" --output-on-failure --parallel "$(scripts/jobs.sh)" "${skip[@]}"
