#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test under CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
if [ -f "$root/tests/emulator/package-lock.json" ]; then
  (cd "$root/tests/emulator" && npm ci --no-audit --no-fund --silent)
fi
bash "$root/scripts/build.sh"
cd "$root/build"
ctest -j "$(nproc)" --output-on-failure --timeout 300 "$@"
