#!/usr/bin/env bash
# Installs what is needed, builds, starts the local service emulator with the
# demo data and points the program at it, then starts the program. The
# emulator stops when the program exits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
if [ -f "$root/tests/emulator/package-lock.json" ]; then
  (cd "$root/tests/emulator" && npm ci --no-audit --no-fund --silent)
fi
bash "$root/scripts/build.sh"

run_dir=$(mktemp -d)
port_file="$run_dir/emulator.port"
node "$root/tests/emulator/main.js" --port-file "$port_file" \
  --data "$root/tests/emulator/fixtures/demo.json" >"$run_dir/emulator.log" 2>&1 &
emulator_pid=$!
xvfb_pid=
cleanup() {
  kill "$emulator_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$run_dir"
}
trap cleanup EXIT
for _ in $(seq 1 100); do
  [ -s "$port_file" ] && break
  kill -0 "$emulator_pid" 2>/dev/null || { cat "$run_dir/emulator.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$port_file" ] || { echo "The emulator did not start." >&2; cat "$run_dir/emulator.log" >&2; exit 1; }
port=$(cat "$port_file")
echo "Service emulator with the demo data on http://127.0.0.1:$port"

settings="${XDG_CONFIG_HOME:-$HOME/.config}/Corlan/Tolvane.conf"
node "$root/tests/emulator/write-settings.js" "$settings" \
  "defaultServiceUrl=http://127.0.0.1:$port/tolvane/services/" \
  "defaultWebHost=http://127.0.0.1:$port" \
  "serviceHomePage=http://127.0.0.1:$port/web/home" \
  "imGatewayUrl=ws://127.0.0.1:$port/im" \
  "fileServiceBase=http://127.0.0.1:$port/objectstore" "fileServiceAppId=125" \
  "imageServiceBase=http://127.0.0.1:$port/objectstore" "imageServiceAppId=126"

if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: starting the program on a virtual screen (Xvfb :77)."
  Xvfb :77 -nolisten tcp -screen 0 1440x900x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:77
  # OpenGL on a virtual screen leaves some windows unpainted; draw in software there.
  export QT_QUICK_BACKEND="${QT_QUICK_BACKEND:-software}"
  sleep 1
fi
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
# The program's own texts are Chinese, and so are Qt's with this locale.
LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 "$root/build/bin/TolvaneEE" "$@"
