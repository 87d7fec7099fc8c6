#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

class HttpWindow;
class IHttpListener;
class QNetworkAccessManager;
class VHttpRequestManager;

// Base of every REST service object: POSTs compact JSON to
// baseUrl + serviceName() + "/" + method and carries the reply envelope.
class VBaseService : public QObject
{
    Q_OBJECT
public:
    explicit VBaseService(QObject* parent = nullptr);
    ~VBaseService() override;

    // The class name without its first letter ("VUserService" -> "UserService").
    virtual QString serviceName() const;

    void setBaseUrl(const QString& url);
    QString baseUrl() const;
    void setLastErrorCode(int code);
    int lastErrorCode() const;
    void setLastError(const QString& error);
    QString lastError() const;
    // The parsed reply of the last synchronous call.
    QJsonObject lastReply() const;
    QString urlFor(const QString& method) const;

    // Gives the request's tag (the listener hears it too).
    quint64 postAsync(const QString& method, const QJsonObject& body, IHttpListener* listener);
    QJsonObject callSync(const QString& method, const QJsonObject& body);
    // With a listener: posts and answers an empty object at once; without one:
    // answers the reply's "Data", or an empty object with the last error kept.
    QJsonObject call(const QString& method, const QJsonObject& body, IHttpListener* listener);
    void abort();

    VHttpRequestManager* requestManager() const;
    HttpWindow* httpWindow() const;
    // The manager the service's requests run on from now: one that outlives
    // the service. Without one, the service makes its own at its first request.
    void setNetworkAccessManager(QNetworkAccessManager* manager);

private:
    void ensureNetworkAccessManager();

    QNetworkAccessManager* m_manager = nullptr;
    QString m_lastError;
    int m_lastErrorCode = 0;
    QString m_baseUrl;
    QJsonObject m_lastReply;
    HttpWindow* m_httpWindow;
    VHttpRequestManager* m_requestManager;
};
