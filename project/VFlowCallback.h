#pragma once

#include <QJSValue>
#include <QJSValueList>

// Script callbacks of the project flows get (code, value): (0, the result)
// or (-1, the failure text).
namespace VFlowCallback {
inline void call(QJSValue finished, int code, const QJSValue& value)
{
    if (finished.isCallable())
        finished.call(QJSValueList{QJSValue(code), value});
}
}  // namespace VFlowCallback
