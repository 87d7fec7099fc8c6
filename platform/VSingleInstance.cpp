/*
 * Lets one process per folder win a file lock and listen on a local socket, to which later
 * processes write a short request to be shown. Lock and socket name both derive from m_folder, so
 * both sides must be built with the same folder. claim() comes first; a process that gets false
 * from it can call askFirstToShow().
 */
#include "VSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace {
const QByteArray kShow("show\n");
}

VSingleInstance::VSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
}

VSingleInstance::~VSingleInstance()
{
    // The socket goes before the lock, so that a successor holding the lock does not meet it.
    if (m_server)
        m_server->close();
    delete m_lock;
}

QString VSingleInstance::serverName() const
{
    const QByteArray hash =
        QCryptographicHash::hash(m_folder.toUtf8(), QCryptographicHash::Sha256).toHex();
    // 24 of the 64 hex digits make a name of 32 characters whatever the folder's length, since
    // socket paths are limited.
    return QStringLiteral("tolvane-") + QString::fromLatin1(hash.left(24));
}

bool VSingleInstance::claim()
{
    if (m_server)
        return true;
    QDir().mkpath(m_folder);
    if (!m_lock) {
        m_lock = new QLockFile(m_folder + QStringLiteral("/instance.lock"));
        // Only a lock of a live program counts, however old.
        m_lock->setStaleLockTime(0);
    }
    if (!m_lock->tryLock(0))
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &VSingleInstance::onConnection);
    // The lock is ours: a socket still there is one a crashed program left.
    if (!m_server->listen(serverName())) {
        QLocalServer::removeServer(serverName());
        m_server->listen(serverName());
    }
    return true;
}

void VSingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One short request; anything else is not a program of ours.
            const QByteArray request = socket->read(kShow.size());
            socket->disconnectFromServer();
            if (request == kShow)
                emit showRequested();
        });
    }
}

// Each wait gets the full time, so 3000 can block for nearly 6 seconds; true means the bytes were
// written, not that they were acted on.
bool VSingleInstance::askFirstToShow(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShow);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return sent;
}
