#!/usr/bin/env bash
# Serves the browser build (scripts/build-web.sh) to this machine and the local network.
# Usage: scripts/serve-web.sh [build-dir] [port]   then open the printed address on a phone
# on the same network (the machine's firewall must let the port in).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
port=${2:-8080}
if [ ! -f "$dir/siphon.html" ]; then
  echo "No $dir/siphon.html: run scripts/build-web.sh first" >&2
  exit 1
fi
for ip in $(hostname -I 2>/dev/null); do
  case "$ip" in *:*) continue ;; esac
  echo "On a phone on the same network: http://$ip:$port/siphon.html"
done
echo "On this machine: http://localhost:$port/siphon.html"
exec node web/serve.js "$dir" "$port" 0.0.0.0
