#!/usr/bin/env bash
# A hand run of the chat tests under ThreadSanitizer, in build-tsan/: only the
# chat tests, libtim's, the facade's chat and pushed-message tests and the
# libraries they load are built (TOLVANE_TSAN).
# Qt, GLib and D-Bus are not built with the checker: their own accesses are
# not checked (ignore_noninstrumented_modules), and tests/sanitizer/QtTsanSync
# shows it the order Qt's locks and event queues give. Reports go to
# build-tsan/tsan/ (one file a process); a test with a report fails, and the
# run fails when any report is left.
#   --planted   also runs tst_plantedrace, a planted race: the run must fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
jobs=${TOLVANE_JOBS:-4}
tests=(tst_chatsdk tst_chatsdkmessages tst_reconnectdeamon tst_roomflows tst_chatmodel
       tst_saveroomflow tst_sendmessageflow tst_messagehistory tst_mediaflows
       tst_desktopshareflow tst_historypages tst_tim tst_facadechat tst_innermessages)
for arg in "$@"; do
  case "$arg" in
    --planted) tests+=(tst_plantedrace) ;;
    *) echo "usage: $0 [--planted]" >&2; exit 2 ;;
  esac
done
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLVANE_TSAN=ON \
  "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${tests[@]}" tim VChatService vdbaccess
rm -rf "$build/tsan"
mkdir -p "$build/tsan"
export TSAN_OPTIONS="log_path=$build/tsan/report suppressions=$root/tests/sanitizer/tsan.supp ignore_noninstrumented_modules=1 history_size=4"
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
status=0
(cd "$build" && ctest -j "$jobs" --timeout 300 --output-on-failure -R "$regex") || status=1
reports=$(cat "$build"/tsan/report.* 2>/dev/null |
  grep -cE "^(WARNING|==[0-9]+==ERROR): ThreadSanitizer" || true)
echo "ThreadSanitizer reports: $reports (in $build/tsan)"
[ "$reports" -eq 0 ] || status=1
exit $status
