#pragma once

#include <QJSValue>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>
#include <QVariant>

#include "VHttpRequest.h"

class IHttpListener;
class QNetworkAccessManager;

// A queue of HTTP requests run at most maxConcurrent at a time, in arrival order.
class VHttpRequestManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int maxConcurrent READ maxConcurrent WRITE setMaxConcurrent NOTIFY
                   maxConcurrentChanged)
public:
    VHttpRequestManager(QNetworkAccessManager* networkAccessManager, QObject* parent);
    explicit VHttpRequestManager(QObject* parent = nullptr);

    void setNetworkAccessManager(QNetworkAccessManager* manager);
    QNetworkAccessManager* networkAccessManager() const;
    void setHeader(QNetworkRequest::KnownHeaders header, const QVariant& value);
    int maxConcurrent() const;
    // Inactivity time-out given to every request created afterwards.
    void setRequestTimeout(int ms);
    int pendingCount() const;
    int runningCount() const;

    // Aborts every request: the running ones and the waiting ones alike report
    // code 5 (cancelled) once, the waiting ones without being sent.
    void abortAll();
    // Cancels the one request with this tag: a pending one is dropped unsent,
    // a running one is aborted (its listener hears code 5). The other requests
    // run on. False when no such request is queued or running.
    bool abort(quint64 tag);
    // Tags are unique across every manager of the process; 0 is never used.
    static quint64 nextTag();

signals:
    void maxConcurrentChanged();

public slots:
    void setMaxConcurrent(int count);
    // Each post/get gives the request's tag, its handle for abort(tag).
    quint64 get(IHttpListener* listener, QUrl url);
    quint64 post(IHttpListener* listener, QUrl url, QByteArray data = QByteArray());
    quint64 get(QObject* caller, QByteArray slotName, QUrl url);
    quint64 post(QObject* caller, QByteArray slotName, QUrl url, QByteArray data = QByteArray());
    quint64 get(QJSValue callbackFun, QUrl url);
    quint64 post(QJSValue callbackFun, QUrl url, QByteArray data = QByteArray());
    void onRequestFinished();

private:
    QNetworkRequest requestFor(const QUrl& url);
    quint64 enqueue(VHttpRequest* request, IHttpListener* listener = nullptr);
    void schedule();

    QNetworkAccessManager* m_networkAccessManager = nullptr;
    QNetworkRequest m_request;
    QList<VHttpRequest*> m_pendingRequests;
    QList<VHttpRequest*> m_runningRequests;
    int m_maxConcurrent = 1;
    int m_requestTimeout = 60000;
};
