#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "IHttpListener.h"

class VHttpRequestManager;

// Turns an HTTP outcome into a parsed reply envelope.
//
// It also keeps the handle of the last request posted through it, so that its
// owner (a flow sending one request at a time) can tell the answer of that
// request from a late answer of an earlier one, and cancel just that request.
class VHttpJsonListener : public QObject, public IHttpListener
{
    Q_OBJECT
public:
    enum ErrorSource { NetworkSource = 0, ServerSource = 1 };
    enum { JsonFormatError = 2002 };

    explicit VHttpJsonListener(QObject* parent = nullptr);

    // An answer given straight to these (not through a request) counts as the
    // answer of the request in flight.
    void onSuccess(QByteArray body) override;
    void onError(int code, QString error, QByteArray body) override;

    void onRequestPosted(VHttpRequestManager* manager, quint64 tag) override;
    void onRequestStarted(quint64 tag) override;
    void onTaggedSuccess(quint64 tag, QByteArray body) override;
    void onTaggedError(quint64 tag, int code, QString error, QByteArray body) override;

    // The request in flight (0: none); it ends with its answer or abortRequest().
    quint64 requestTag() const;
    // Read while a returnSuccess/returnError is being handled: false for the
    // late answer of a request that had already ended.
    bool isCurrentReply() const;
    // Cancels only the request in flight; its answer, if any, is then late.
    bool abortRequest();

    // The user text for a network failure code, or the given text.
    static QString networkErrorText(int code, const QString& fallback);

signals:
    // The request posted for this listener is sent (it may have waited in its queue).
    void requestStarted();
    void returnSuccess(QJsonObject data);
    void returnError(int errorSource, int code, QString error, QByteArray data);

private:
    // Marks the reply current or late and ends the request it answers.
    void takeReply(quint64 tag);

    QPointer<VHttpRequestManager> m_requestManager;
    quint64 m_requestTag = 0;
    bool m_currentReply = true;
};
