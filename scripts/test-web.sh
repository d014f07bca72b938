#!/usr/bin/env bash
# The browser build's checks: builds it (scripts/build-web.sh), runs the test suite under
# node, then opens the page in headless Chromium (web/page-check.js): the planet shows, a
# dragged finger walks the character, a hidden page saves and a reload restores it.
# Usage: scripts/test-web.sh [build-dir]   (the page's screenshots go to build-dir/page-check)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
scripts/build-web.sh "$out"
if [ -z "${SIPHON_SKIP_WEB_INSTALL:-}" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends chromium >/dev/null
fi
echo "== web tests under node"
ctest --test-dir "$out" --output-on-failure --timeout 1200
echo "== the page's file server"
node --test web/serve.test.js
echo "== the page in headless Chromium"
node web/page-check.js --dir "$out" --shots "$out/page-check" --json "$out/page-check/result.json"
