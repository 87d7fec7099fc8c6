/*
 * Hands out connections by peer and keeps finished ones for reuse. m_open counts idle sockets and
 * those in use alike, including places given to callers that have yet to connect. A released
 * socket goes idle or is closed, and either way waiting callers are tried again from the event
 * loop.
 */
#include "VHttpConnections.h"

#include <QAbstractSocket>
#include <QTimer>
#include <QUrl>

namespace {
const char* const KeyProperty = "httpConnectionKey";
}

VHttpConnections::VHttpConnections(QObject* parent) : QObject(parent) {}

VHttpConnections::~VHttpConnections()
{
    for (const QList<QAbstractSocket*>& sockets : qAsConst(m_idle)) {
        for (QAbstractSocket* socket : sockets) {
            // Unhooked first, since abort can signal a disconnect and dropIdle would then change
            // the lists being walked.
            socket->disconnect(this);
            socket->abort();
        }
    }
}

QByteArray VHttpConnections::key(const QUrl& url)
{
    const bool tls = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    // An https URL without a port gets 443, so it shares its connections with one that names 443.
    return (tls ? "https://" : "http://") + url.host(QUrl::FullyEncoded).toLatin1() + ':' +
           QByteArray::number(url.port(tls ? 443 : 80));
}

void VHttpConnections::acquire(const QByteArray& key, QObject* waiter,
                               std::function<void(QAbstractSocket*)> ready)
{
    QList<QAbstractSocket*>& idle = m_idle[key];
    while (!idle.isEmpty()) {
        QAbstractSocket* socket = idle.takeLast();
        socket->disconnect(this);
        // Unread bytes belong to no request, so the next reply would take them for its own answer.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0) {
            ready(socket);
            return;
        }
        // The dead socket gives up its place. With six open and this one the only idle one, the
        // count falls to 5 and the caller may open a new connection below.
        --m_open[key];
        close(socket);
    }
    if (m_open.value(key) < PerHost) {
        ++m_open[key];
        ready(nullptr);
        return;
    }
    m_waiting.append({key, waiter, std::move(ready)});
}

void VHttpConnections::cancel(QObject* waiter)
{
    // Walks backwards so that a removal does not shift entries still to be checked.
    for (int i = m_waiting.size() - 1; i >= 0; --i) {
        if (m_waiting.at(i).waiter == waiter)
            m_waiting.removeAt(i);
    }
}

void VHttpConnections::release(const QByteArray& key, QAbstractSocket* socket, bool keep)
{
    if (keep && socket->state() == QAbstractSocket::ConnectedState &&
        socket->bytesAvailable() == 0) {
        socket->setParent(this);
        socket->setProperty(KeyProperty, key);
        // An idle connection that the peer closes or writes to is of no more use.
        connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { dropIdle(socket); });
        connect(socket, &QIODevice::readyRead, this, [this, socket] { dropIdle(socket); });
        m_idle[key].append(socket);
    } else {
        --m_open[key];
        close(socket);
    }
    scheduleDispatch();
}

void VHttpConnections::discard(QAbstractSocket* socket)
{
    close(socket);
}

int VHttpConnections::idleCount() const
{
    int n = 0;
    for (const QList<QAbstractSocket*>& sockets : m_idle)
        n += sockets.size();
    return n;
}

void VHttpConnections::dropIdle(QAbstractSocket* socket)
{
    const QByteArray key = socket->property(KeyProperty).toByteArray();
    // A socket no longer listed as idle has been dealt with, so its place is not given up twice.
    if (!m_idle[key].removeOne(socket))
        return;
    socket->disconnect(this);
    --m_open[key];
    close(socket);
    scheduleDispatch();
}

void VHttpConnections::scheduleDispatch()
{
    // Several releases in a row share one pass, run later so that no waiter is called from inside
    // a release or a socket's signal.
    if (m_waiting.isEmpty() || m_dispatchQueued)
        return;
    m_dispatchQueued = true;
    QTimer::singleShot(0, this, &VHttpConnections::dispatch);
}

void VHttpConnections::dispatch()
{
    m_dispatchQueued = false;
    // Moved aside because acquire may append to m_waiting again. With three waiters and one free
    // place, the first is served and the other two queue up in the same order.
    const QList<Waiter> waiting = m_waiting;
    m_waiting.clear();
    // In arrival order; whoever still finds no connection waits again.
    for (const Waiter& w : waiting)
        acquire(w.key, w.waiter, w.ready);
}

void VHttpConnections::close(QAbstractSocket* socket)
{
    // Not deleted with its reply: that may happen inside the socket's own signal.
    socket->setParent(nullptr);
    // All connections are cut before the abort, so its signals reach nobody.
    socket->disconnect();
    socket->abort();
    socket->deleteLater();
}
