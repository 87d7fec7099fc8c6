#!/usr/bin/env bash
# A hand run of the chat tests under ThreadSanitizer, in build-tsan/: only the
# chat tests and the libraries they load are built. Reports go to
# build-tsan/tsan/ (one file a process); Qt, GLib and D-Bus are not built
# with the checker, so their inner accesses are suppressed
# (tests/sanitizer/tsan.supp). Prints the number of reports left.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tsan"
jobs=${TOLVANE_JOBS:-4}
tests=(tst_chatsdk tst_chatsdkmessages tst_reconnectdeamon tst_roomflows tst_chatmodel
       tst_saveroomflow tst_sendmessageflow tst_messagehistory tst_mediaflows
       tst_desktopshareflow tst_historypages)
flags="-fsanitize=thread -fno-omit-frame-pointer -g1"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_C_FLAGS=$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" -j "$jobs" --target "${tests[@]}" tim VChatService vdbaccess
rm -rf "$build/tsan"
mkdir -p "$build/tsan"
export TSAN_OPTIONS="log_path=$build/tsan/report suppressions=$root/tests/sanitizer/tsan.supp exitcode=0 history_size=4"
regex="^($(IFS='|'; echo "${tests[*]}"))\$"
(cd "$build" && ctest -j "$jobs" --timeout 300 -R "$regex")
reports=$(cat "$build"/tsan/report.* 2>/dev/null | grep -c "WARNING: ThreadSanitizer" || true)
echo "ThreadSanitizer reports: $reports (in $build/tsan)"
