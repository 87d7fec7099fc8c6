/*
 * Guards one cookie store with a mutex on every lookup, update and listing, so managers on
 * different threads can share it.
 */
#include "NetworkCookieJar.h"

#include <QMutexLocker>

NetworkCookieJar* NetworkCookieJar::instance()
{
    // Built on the first call, which C++ makes thread-safe, and not deleted here.
    static NetworkCookieJar* jar = new NetworkCookieJar;
    return jar;
}

NetworkCookieJar::NetworkCookieJar(QObject* parent) : QNetworkCookieJar(parent) {}

QList<QNetworkCookie> NetworkCookieJar::cookiesForUrl(const QUrl& url) const
{
    QMutexLocker lock(&m_mutex);
    return QNetworkCookieJar::cookiesForUrl(url);
}

bool NetworkCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url)
{
    QMutexLocker lock(&m_mutex);
    return QNetworkCookieJar::setCookiesFromUrl(cookieList, url);
}

QList<QNetworkCookie> NetworkCookieJar::getAllCookies() const
{
    QMutexLocker lock(&m_mutex);
    return allCookies();
}
