#pragma once

#include <QJSValue>
#include <QJSValueList>
#include <QList>
#include <QString>

#include "VHttpJsonListener.h"

// The requests of a flow that answers script functions, oldest first. Each
// request's function is called exactly once with (code, text).
template <typename Request>
class VScriptCallbackQueue
{
public:
    static void call(QJSValue callback, int code, const QString& text)
    {
        if (callback.isCallable())
            callback.call(QJSValueList{code, text});
    }

    bool isEmpty() const { return m_items.isEmpty(); }
    int size() const { return m_items.size(); }
    void append(const Request& request) { m_items.append(request); }
    const Request& head() const { return m_items.first(); }

    // Takes the head off before its function runs, so that a function that
    // queues another request finds a consistent queue.
    void finishHead(int code, const QString& text)
    {
        if (m_items.isEmpty())
            return;
        const Request request = m_items.takeFirst();
        call(request.callback, code, text);
    }

    // Every waiting request gets (code, text), in queue order.
    void finishAll(int code, const QString& text)
    {
        QList<Request> items;
        items.swap(m_items);
        for (const Request& request : qAsConst(items))
            call(request.callback, code, text);
    }

    // The error rule of the callback flows: a cancellation from outside (network
    // code 5) answers every waiting request; a server "Code" of -1 becomes the
    // flow's own code and failure text; anything else answers the head as is.
    void finishError(int errorSource, int code, const QString& error, int flowCode,
                     const QString& failureText)
    {
        if (errorSource == VHttpJsonListener::NetworkSource && code == 5)
            finishAll(code, error);
        else if (errorSource == VHttpJsonListener::ServerSource && code == -1)
            finishHead(flowCode, failureText);
        else
            finishHead(code, error);
    }

private:
    QList<Request> m_items;
};
