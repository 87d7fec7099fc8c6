#!/bin/sh
# Installs nginx when missing, then runs bench_download.
set -e
missing=""
command -v nginx >/dev/null 2>&1 || [ -x /usr/sbin/nginx ] || missing="$missing nginx"
if [ -n "$missing" ]; then
    apt-get update -qq && apt-get install -y -qq $missing
fi
exec "$(dirname "$0")/../../build/bin/bench_download" "$@"
