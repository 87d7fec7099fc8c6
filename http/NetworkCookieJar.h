#pragma once

#include <QMutex>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

// The process-wide in-memory cookie store shared by every network access manager.
class NetworkCookieJar : public QNetworkCookieJar
{
    Q_OBJECT
public:
    static NetworkCookieJar* instance();

    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;
    QList<QNetworkCookie> getAllCookies() const;

private:
    explicit NetworkCookieJar(QObject* parent = nullptr);
    mutable QMutex m_mutex;
};
