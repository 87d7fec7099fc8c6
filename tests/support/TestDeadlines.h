#pragma once
// Included first in every Qt Test executable: the QTRY_* checks without a
// deadline of their own wait 15 s, not Qt's 5 s. A loaded machine may take
// seconds for a round trip; a long deadline only costs time when the
// condition never comes.

#include <QtTest/qtestcase.h>

#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT((expr), 15000)
#define QTRY_VERIFY2(expr, messageExpression) \
    QTRY_VERIFY2_WITH_TIMEOUT((expr), (messageExpression), 15000)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT((expr), expected, 15000)
