#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
if [ -f "$root/tests/emulator/package-lock.json" ]; then
  (cd "$root/tests/emulator" && npm ci --no-audit --no-fund --silent)
fi
bash "$root/scripts/build.sh"

if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting the program on a virtual screen (Xvfb :77)."
  Xvfb :77 -nolisten tcp -screen 0 1440x900x24 >/dev/null 2>&1 &
  export DISPLAY=:77
  sleep 1
fi
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
exec "$root/build/bin/TolvaneEE" "$@"
