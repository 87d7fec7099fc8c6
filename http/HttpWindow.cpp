#include "HttpWindow.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

HttpWindow::HttpWindow(QNetworkAccessManager* networkAccessManager, QObject* parent)
    : QObject(parent), m_networkAccessManager(networkAccessManager)
{
}

void HttpWindow::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    m_networkAccessManager = manager;
}

void HttpWindow::post(QUrl url, QByteArray data)
{
    m_replyData.clear();
    m_timedOut = false;
    QNetworkAccessManager* manager = m_networkAccessManager;
    QNetworkAccessManager fallback;
    if (!manager)
        manager = &fallback;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    QPointer<QNetworkReply> reply = manager->post(request, data);

    // The wait is bounded: a server that never answers ends the call empty.
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&guard, &QTimer::timeout, &loop, [&] {
        m_timedOut = true;
        loop.quit();
    });
    guard.start(m_timeout);
    if (reply && !reply->isFinished())
        loop.exec();
    if (!reply)
        return;
    if (m_timedOut) {
        reply->abort();
        reply->deleteLater();
        return;
    }
    m_replyData = reply->readAll();
    reply->deleteLater();
}

QByteArray HttpWindow::replyData() const { return m_replyData; }
void HttpWindow::setTimeout(int ms) { m_timeout = ms; }
int HttpWindow::timeout() const { return m_timeout; }
bool HttpWindow::timedOut() const { return m_timedOut; }
