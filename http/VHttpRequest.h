#pragma once

#include <QJSValue>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QTimer>
#include <QUrl>

class IHttpListener;

// One HTTP exchange: send, a total deadline from the start, redirects, one outcome.
class VHttpRequest : public QObject
{
    Q_OBJECT
public:
    enum RequestMethod { GetMethod = 0, HeadMethod = 1, PostMethod = 2, PutMethod = 3, DeleteMethod = 4 };
    Q_ENUM(RequestMethod)

    // Client-side codes next to Qt's network error numbers.
    enum { TimeoutCode = 4, RedirectErrorCode = 2004 };

    VHttpRequest(const QNetworkRequest& request, RequestMethod method, QByteArray data,
                 QObject* parent);

    void setNetworkAccessManager(QNetworkAccessManager* manager);
    void setAborted(bool aborted);
    bool isAborted() const;
    void setTimeout(int ms);
    int timeout() const;
    void setMaxRedirects(int count);
    // Handle given by the request manager; 0 for a request made outside one.
    void setTag(quint64 tag);
    quint64 tag() const;

    int errorCode() const;
    QString errorString() const;
    QNetworkReply* reply() const;
    QByteArray readAll() const;
    // The body handed over to its one reader: this request holds it no longer.
    QByteArray takeAll();
    QList<QUrl> visitedUrls() const;
    // Ends a request that was never sent as an aborted running one ends:
    // code 5 with the cancellation text, one report, then it deletes itself.
    void cancelUnsent();

signals:
    void started();
    void replyReceived();
    void redirected(QUrl url);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void readyRead();
    void finished();
    void error();

public slots:
    virtual void send();
    virtual void abort();

private slots:
    void onMetaDataChanged();
    void onDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void onUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void onReadyRead();
    void onFinished();
    void onError(QNetworkReply::NetworkError code);
    void onSslErrors(QList<QSslError> errors);
    void onTimeout();

private:
    void sendRequest();
    void markReplyReceived();
    // True when the reply was a redirect that was followed or failed: http and
    // https only, never from https to http; across origins without the
    // credentials or the caller's own fields.
    bool checkRedirect();
    static bool sameOrigin(const QUrl& a, const QUrl& b);
    void fail(int code, const QString& text);
    // Emits finished() once; a request given up by its manager then deletes itself.
    void finish();

    QPointer<QNetworkAccessManager> m_networkAccessManager;
    QNetworkRequest m_request;
    RequestMethod m_method;
    QByteArray m_data;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    bool m_replyReceived = false;
    QList<QUrl> m_visitedUrls;
    int m_maxRedirects = 5;
    quint64 m_tag = 0;
    QTimer m_timer;
    int m_timeout = 60000;
    bool m_timedOut = false;
    bool m_aborted = false;
    bool m_finished = false;
    int m_errorCode = 0;
    QString m_errorString;
};

// Reports to an IHttpListener.
class VListenerHttpRequest : public VHttpRequest
{
    Q_OBJECT
public:
    VListenerHttpRequest(IHttpListener* listener, const QNetworkRequest& request,
                         RequestMethod method, QByteArray data, QObject* parent);
private slots:
    void onFinished();

private:
    IHttpListener* m_listener;
};

// Calls a script function with (failed, text).
class VCallbackHttpRequest : public VHttpRequest
{
    Q_OBJECT
public:
    VCallbackHttpRequest(QJSValue callback, const QNetworkRequest& request, RequestMethod method,
                         QByteArray data, QObject* parent);
private slots:
    void onFinished();

private:
    QJSValue m_callback;
};

// Invokes a slot of a caller object by its signature.
class VConnectSlotHttpRequest : public VHttpRequest
{
    Q_OBJECT
public:
    VConnectSlotHttpRequest(QObject* caller, QByteArray slotName, const QNetworkRequest& request,
                            RequestMethod method, QByteArray data, QObject* parent);
    QByteArray slotName() const;

private slots:
    void onFinished();

private:
    QPointer<QObject> m_caller;
    QByteArray m_slotName;
};
