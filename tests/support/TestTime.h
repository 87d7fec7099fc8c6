#pragma once
// Time limits of tests that do much work before a deadline. The sanitizer
// pass runs several times slower and sets TOLVANE_TEST_TIME_SCALE (a whole
// factor, 1 when unset); such limits go through scaledMs.

#include <QtGlobal>

inline int scaledMs(int ms)
{
    bool ok = false;
    const int factor = qEnvironmentVariableIntValue("TOLVANE_TEST_TIME_SCALE", &ok);
    return ok && factor > 1 ? ms * factor : ms;
}
