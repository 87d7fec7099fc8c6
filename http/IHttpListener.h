#pragma once

#include <QByteArray>
#include <QString>

class VHttpRequestManager;

// Receives the outcome of one HTTP exchange.
class IHttpListener
{
public:
    virtual ~IHttpListener() = default;
    virtual void onSuccess(QByteArray body) = 0;
    virtual void onError(int code, QString error, QByteArray body) = 0;

    // A request for this listener was queued; (manager, tag) is its handle.
    virtual void onRequestPosted(VHttpRequestManager* manager, quint64 tag)
    {
        Q_UNUSED(manager)
        Q_UNUSED(tag)
    }
    // The request with that tag leaves the queue and is sent.
    virtual void onRequestStarted(quint64 tag) { Q_UNUSED(tag) }
    // The outcome of the request with that tag.
    virtual void onTaggedSuccess(quint64 tag, QByteArray body)
    {
        Q_UNUSED(tag)
        onSuccess(body);
    }
    virtual void onTaggedError(quint64 tag, int code, QString error, QByteArray body)
    {
        Q_UNUSED(tag)
        onError(code, error, body);
    }
};
