#pragma once

#include <QNetworkAccessManager>

class QSslConfiguration;
class VCurlMulti;

// A QNetworkAccessManager whose http(s) requests all go through libcurl
// (VHttpReply on this manager's VCurlMulti, in its thread); other schemes
// (qrc:, file:, data:) through Qt's own handlers. What is sent is what Qt's
// client would send, with this manager's cookie jar.
class VHttpAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit VHttpAccessManager(QObject* parent = nullptr);
    // Peer verification with the secure protocols only.
    static void verifyPeer(QSslConfiguration* tls);
    // True when request goes through VHttpReply.
    bool servesItself(Operation op, const QNetworkRequest& request) const;
    // The decoded body a reply without a read buffer bound may hold
    // (VHttpLimits::RestBody unless set).
    void setBodyLimit(qint64 bytes) { m_bodyLimit = bytes; }
    qint64 bodyLimit() const { return m_bodyLimit; }
    // The multi this manager's replies run on, made in the manager's thread.
    VCurlMulti* multi();

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    VCurlMulti* m_multi = nullptr;
    qint64 m_bodyLimit;
};
