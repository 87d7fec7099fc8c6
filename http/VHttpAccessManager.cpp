#include "VHttpAccessManager.h"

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

VHttpAccessManager::VHttpAccessManager(QObject* parent)
    : QNetworkAccessManager(parent), m_connections(new VHttpConnections(this))
{
}

void VHttpAccessManager::verifyPeer(QSslConfiguration* tls)
{
    tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls->setProtocol(QSsl::SecureProtocols);
}

bool VHttpAccessManager::servesItself(Operation op, const QNetworkRequest& request) const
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

QNetworkReply* VHttpAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                 QIODevice* outgoingData)
{
    QNetworkRequest copy(request);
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
