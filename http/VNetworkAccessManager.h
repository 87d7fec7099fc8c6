#pragma once

#include <QNetworkAccessManager>

class QSslConfiguration;
class VHttpConnections;

// Every request gets the fixed User-Agent and a verifying TLS configuration;
// all managers share NetworkCookieJar. Plain http(s) requests that no proxy,
// cache or option of Qt's client concerns go through VHttpReply on this
// manager's own kept-alive connections; the others through Qt's client.
class VNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit VNetworkAccessManager(QObject* parent = nullptr);
    static QByteArray userAgent();
    // Peer verification with the secure protocols only.
    static void verifyPeer(QSslConfiguration* tls);
    // True when request goes through VHttpReply.
    bool servesItself(Operation op, const QNetworkRequest& request) const;
    VHttpConnections* connections() const { return m_connections; }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    VHttpConnections* m_connections;
};
