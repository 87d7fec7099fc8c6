#!/usr/bin/env bash
# Configures and builds into build/ with Ninja. Release by default: debug
# information would make every statically linked test many times larger.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE="${TOLVANE_BUILD_TYPE:-Release}" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
