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

    void abortAll();

signals:
    void maxConcurrentChanged();

public slots:
    void setMaxConcurrent(int count);
    void get(IHttpListener* listener, QUrl url);
    void post(IHttpListener* listener, QUrl url, QByteArray data = QByteArray());
    void get(QObject* caller, QByteArray slotName, QUrl url);
    void post(QObject* caller, QByteArray slotName, QUrl url, QByteArray data = QByteArray());
    void get(QJSValue callbackFun, QUrl url);
    void post(QJSValue callbackFun, QUrl url, QByteArray data = QByteArray());
    void onRequestFinished();

private:
    QNetworkRequest requestFor(const QUrl& url);
    void enqueue(VHttpRequest* request);
    void schedule();

    QNetworkAccessManager* m_networkAccessManager = nullptr;
    QNetworkRequest m_request;
    QList<VHttpRequest*> m_pendingRequests;
    QList<VHttpRequest*> m_runningRequests;
    int m_maxConcurrent = 1;
    int m_requestTimeout = 60000;
};
