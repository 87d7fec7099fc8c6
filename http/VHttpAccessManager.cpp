/*
 * Routes each request either to a libcurl-backed reply or to Qt's own handling, judged by the URL.
 * For its own replies it adds the jar's cookies to a copy of the request, then hands over the jar,
 * the shared multi and the body limit.
 */
#include "VHttpAccessManager.h"

#include <algorithm>

#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QSslConfiguration>

#include "VCurlMulti.h"
#include "VHttpLimits.h"
#include "VHttpReply.h"

VHttpAccessManager::VHttpAccessManager(QObject* parent)
    : QNetworkAccessManager(parent), m_bodyLimit(VHttpLimits::RestBody)
{
}

void VHttpAccessManager::verifyPeer(QSslConfiguration* tls)
{
    tls->setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls->setProtocol(QSsl::SecureProtocols);
}

bool VHttpAccessManager::servesItself(Operation op, const QNetworkRequest& request) const
{
    Q_UNUSED(op);
    return VHttpReply::handles(request.url());
}

VCurlMulti* VHttpAccessManager::multi()
{
    // Made on first use and owned by this manager, so later replies can reuse its connections.
    if (!m_multi)
        m_multi = new VCurlMulti(this);
    return m_multi;
}

QNetworkReply* VHttpAccessManager::createRequest(Operation op, const QNetworkRequest& request,
                                                 QIODevice* outgoingData)
{
    if (!servesItself(op, request))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    QNetworkRequest copy(request);
    QNetworkCookieJar* jar = cookieJar();
    // A request without the attribute counts as Automatic; any other setting leaves its cookies to
    // the caller.
    if (copy.attribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Automatic)
            .toInt() == QNetworkRequest::Automatic) {
        // A cookie that could not be sent never fails the request.
        QList<QNetworkCookie> cookies = jar->cookiesForUrl(copy.url());
        cookies.erase(std::remove_if(cookies.begin(), cookies.end(),
                                     [](const QNetworkCookie& c) {
                                         return !VHttpReply::safeCookie(c);
                                     }),
                      cookies.end());
        // With no cookie left, a Cookie header already on the request stays; otherwise it is
        // replaced.
        if (!cookies.isEmpty())
            copy.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    }
    auto* reply = new VHttpReply(op, copy, outgoingData, multi(), jar, this, proxy());
    // Read once for each reply, so a later setBodyLimit affects new requests only.
    reply->setMemoryLimit(m_bodyLimit);
    return reply;
}
