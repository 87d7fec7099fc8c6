#pragma once

#include "VHttpAccessManager.h"

// Every request gets the fixed User-Agent and a verifying TLS configuration;
// all managers share NetworkCookieJar.
class VNetworkAccessManager : public VHttpAccessManager
{
    Q_OBJECT
public:
    explicit VNetworkAccessManager(QObject* parent = nullptr);
    static QByteArray userAgent();

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};
