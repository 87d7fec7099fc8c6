#include "HttpWindow.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include "VNetworkAccessManagerFactory.h"

namespace {

// One POST, run and waited for on a thread of its own.
struct Exchange
{
    QUrl url;
    QByteArray data;
    int timeout = 0;
    QByteArray reply;
    bool timedOut = false;

    void run()
    {
        // A manager serves only its own thread: one made here as the program
        // makes them (shared cookie jar, agent).
        QNetworkAccessManager* manager = VNetworkAccessManagerFactory().create(nullptr);
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* r = manager->post(request, data);
        // The wait is bounded: a server that never answers ends the call empty.
        QEventLoop loop;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&guard, &QTimer::timeout, &loop, [this, &loop] {
            timedOut = true;
            loop.quit();
        });
        guard.start(timeout);
        if (!r->isFinished())
            loop.exec();
        if (timedOut)
            r->abort();
        else
            reply = r->readAll();
        delete r;
        delete manager;
    }
};

}  // namespace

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
    Exchange exchange{url, data, m_timeout};
    // The caller's thread blocks without an event loop: none of its handlers,
    // timers or deferred deletions runs before the call returns.
    QThread* thread = QThread::create([&exchange] { exchange.run(); });
    thread->start();
    thread->wait();
    delete thread;
    m_replyData = exchange.reply;
    m_timedOut = exchange.timedOut;
}

QByteArray HttpWindow::replyData() const { return m_replyData; }
void HttpWindow::setTimeout(int ms) { m_timeout = ms; }
int HttpWindow::timeout() const { return m_timeout; }
bool HttpWindow::timedOut() const { return m_timedOut; }
