#include "VNetworkAccessManager.h"

#include <QSslConfiguration>

VNetworkAccessManager::VNetworkAccessManager(QObject* parent) : VHttpAccessManager(parent) {}

QByteArray VNetworkAccessManager::userAgent()
{
    return QByteArrayLiteral(
        "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/29.0.1547.66 Safari/537.36 LBBROWSER");
}

QNetworkReply* VNetworkAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                    QIODevice* outgoingData)
{
    QNetworkRequest copy(request);
    // Only an https request sets up TLS (libraries, certificates); a
    // redirect to https starts from the same defaults.
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        verifyPeer(&tls);
        copy.setSslConfiguration(tls);
    }
    copy.setRawHeader("User-Agent", userAgent());
    return VHttpAccessManager::createRequest(op, copy, outgoingData);
}
