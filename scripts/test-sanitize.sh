#!/usr/bin/env bash
# The sanitizer pass of CI: builds everything again with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs the whole suite there.
# Any error stops the test that meets it; leaks are errors too, except those
# listed (each with its reason) in tests/sanitizer/lsan.supp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
jobs=${TOLVANE_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVANE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allow_user_segv_handler=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Full malloc stacks, so that suppressions match only the libraries they name.
export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0:malloc_context_size=12"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
# No OpenGL driver (the software scene graph needs none; Mesa's driver leaves
# memory behind when it is unloaded) and no session bus (none in CI: libdbus
# would start one per test).
export QT_XCB_GL_INTEGRATION=none
export DBUS_SESSION_BUS_ADDRESS=disabled:
# Time limits that tests scale (tests/support/TestTime.h): this build runs
# several times slower, full malloc stacks included.
export TOLVANE_TEST_TIME_SCALE=4
cd "$build"
# The local database test makes millions of allocations in a child process and
# loads no platform plugin: quick malloc stacks suffice there.
quick_stacks='^tst_vdbaccess$'
# Both runs, so that one report lists every failure.
status=0
ctest -j "$jobs" --output-on-failure -E "$quick_stacks" "$@" || status=1
ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=1" \
  ctest -j "$jobs" --output-on-failure -R "$quick_stacks" "$@" || status=1
exit $status
