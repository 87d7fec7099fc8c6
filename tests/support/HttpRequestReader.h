#pragma once
// Server side of loopback HTTP/1.1 tests: whole requests read off a socket.

#include <functional>

#include <QByteArray>
#include <QTcpSocket>

// Collects each whole request (head and a Content-Length body) arriving on
// socket and hands its head and body to onRequest, which answers it. The
// socket goes when it disconnects; onRequest may close or abort it.
inline void readHttpRequests(QTcpSocket* socket,
                             std::function<void(const QByteArray&, const QByteArray&)> onRequest)
{
    const auto bodySize = [](const QByteArray& head) -> qint64 {
        for (const QByteArray& line : head.split('\n')) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
                return line.mid(colon + 1).trimmed().toLongLong();
        }
        return 0;
    };
    auto* buffer = new QByteArray;
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
        delete buffer;
        socket->deleteLater();
    });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, buffer, bodySize, onRequest] {
        buffer->append(socket->readAll());
        const int end = buffer->indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const qint64 size = bodySize(buffer->left(end));
        if (buffer->size() < end + 4 + size)
            return;
        const QByteArray head = buffer->left(end);
        const QByteArray body = buffer->mid(end + 4, int(size));
        buffer->remove(0, int(end + 4 + size));
        // The buffer may be gone once the answer has closed the socket.
        onRequest(head, body);
    });
}

// The same, handing only the head.
inline void readHttpRequests(QTcpSocket* socket, std::function<void(const QByteArray&)> onRequest)
{
    readHttpRequests(socket, [onRequest](const QByteArray& head, const QByteArray&) {
        onRequest(head);
    });
}
