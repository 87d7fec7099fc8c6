#!/usr/bin/env bash
# Runs one test under its own Xvfb display (with a tray host), then stops both.
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$dir/display")"
trayer=
if command -v trayer >/dev/null 2>&1; then
  trayer --edge top --align right --widthtype pixel --width 200 >/dev/null 2>&1 &
  trayer=$!
fi
"$@"
rc=$?
[ -n "$trayer" ] && kill "$trayer" 2>/dev/null
kill "$xvfb" 2>/dev/null
wait 2>/dev/null
rm -rf "$dir"
exit $rc
