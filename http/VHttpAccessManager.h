#pragma once

#include <QNetworkAccessManager>

class QSslConfiguration;
class VHttpConnections;

// A QNetworkAccessManager whose plain http(s) requests, those no proxy, cache
// or option of Qt's client concerns, go through VHttpReply on its own
// kept-alive connections; the others through Qt's client. What is sent is
// what Qt's client would send, with this manager's cookie jar.
class VHttpAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit VHttpAccessManager(QObject* parent = nullptr);
    // Peer verification with the secure protocols only.
    static void verifyPeer(QSslConfiguration* tls);
    // True when request goes through VHttpReply.
    bool servesItself(Operation op, const QNetworkRequest& request) const;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    VHttpConnections* m_connections;
};
