#include "VNetworkAccessManager.h"

#include <QMetaMethod>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>

#include "VHttpConnections.h"
#include "VHttpReply.h"
#include "VLowDelay.h"

namespace {

bool isSet(const QNetworkRequest& request, QNetworkRequest::Attribute attribute)
{
    return request.attribute(attribute).toBool();
}

}  // namespace

VNetworkAccessManager::VNetworkAccessManager(QObject* parent)
    : QNetworkAccessManager(parent), m_connections(new VHttpConnections(this))
{
}

QByteArray VNetworkAccessManager::userAgent()
{
    return QByteArrayLiteral(
        "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/29.0.1547.66 Safari/537.36 LBBROWSER");
}

void VNetworkAccessManager::verifyPeer(QSslConfiguration* tls)
{
    tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls->setProtocol(QSsl::SecureProtocols);
}

bool VNetworkAccessManager::servesItself(Operation op, const QNetworkRequest& request) const
{
    switch (op) {
        case GetOperation:
        case HeadOperation:
        case PostOperation:
        case PutOperation:
        case DeleteOperation:
            break;
        default:
            return false;
    }
    const QUrl url = request.url();
    if (!VHttpReply::handles(url) || !url.userInfo().isEmpty())
        return false;
    // What only Qt's client does: proxies, caches, HSTS, redirects it follows,
    // time-outs of its own, authentication, HTTP/2, synchronous requests.
    const QNetworkProxy own = proxy();
    if ((own.type() != QNetworkProxy::NoProxy && own.type() != QNetworkProxy::DefaultProxy) ||
        proxyFactory() || cache() || isStrictTransportSecurityEnabled())
        return false;
    const QVariant policy = request.attribute(QNetworkRequest::RedirectPolicyAttribute);
    if ((policy.isValid() ? policy.toInt() : int(redirectPolicy())) !=
            QNetworkRequest::ManualRedirectPolicy ||
        isSet(request, QNetworkRequest::FollowRedirectsAttribute))
        return false;
    if (isSet(request, QNetworkRequest::Http2AllowedAttribute) ||
        isSet(request, QNetworkRequest::Http2DirectAttribute) ||
        isSet(request, QNetworkRequest::SpdyAllowedAttribute) ||
        isSet(request, QNetworkRequest::SynchronousRequestAttribute) ||
        isSet(request, QNetworkRequest::BackgroundRequestAttribute) ||
        request.attribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute).isValid() ||
        request.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt() ==
            QNetworkRequest::AlwaysCache)
        return false;
    if (request.transferTimeout() != 0 || transferTimeout() != 0 ||
        !request.peerVerifyName().isEmpty())
        return false;
    static const QMetaMethod authentication =
        QMetaMethod::fromSignal(&QNetworkAccessManager::authenticationRequired);
    return !isSignalConnected(authentication);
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
    if (servesItself(op, copy)) {
        QNetworkCookieJar* jar = cookieJar();
        if (copy.attribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Automatic)
                .toInt() == QNetworkRequest::Automatic) {
            const QList<QNetworkCookie> cookies = jar->cookiesForUrl(copy.url());
            if (!cookies.isEmpty())
                copy.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
        }
        return new VHttpReply(op, copy, outgoingData, m_connections, jar, this);
    }
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, copy, outgoingData);
    // The answer's head shows the connection open: no later request on it waits on Nagle.
    connect(reply, &QNetworkReply::metaDataChanged, reply, &VLowDelay::applyToOpenSockets);
    return reply;
}
