/*
 * Gives download code real HTTP answers over the loopback interface. A test fills bodies and
 * failures, requests base() plus a name and reads hits afterwards. A request is buffered per
 * socket until its headers are complete, then answered, and the connection is closed.
 */
#pragma once
// A loopback HTTP server for picture downloads in tests.

#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

// Answers GET <path>: a 500 while the path still has failures left, then the body
// given for it (404 for unknown paths). Counts the requests per path.
class PictureServer : public QTcpServer
{
public:
    PictureServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection())
                serve(socket);
        });
        listen(QHostAddress::LocalHost);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

    // Keys in all three hashes are request paths with the leading slash: base() + "a.png" arrives
    // as "/a.png". With failures set to 2 for it, requests 1 and 2 get a 500 and request 3 the
    // body; hits then reads 3.
    QHash<QString, int> failures;
    QHash<QString, QByteArray> bodies;
    QHash<QString, int> hits;

private:
    void serve(QTcpSocket* socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
            QByteArray& buffer = m_buffers[socket];
            buffer += socket->readAll();
            // Headers may arrive in several reads, so nothing is answered before the blank line
            // that ends them.
            if (!buffer.contains("\r\n\r\n"))
                return;
            const QString path = QString::fromLatin1(buffer.split(' ').value(1));
            // buffer refers into this hash, so the path is taken out before the entry goes.
            m_buffers.remove(socket);
            ++hits[path];
            QByteArray status = "200 OK";
            QByteArray body;
            if (failures.value(path) > 0) {
                --failures[path];
                status = "500 Internal Server Error";
            } else if (bodies.contains(path)) {
                body = bodies.value(path);
            } else {
                status = "404 Not Found";
            }
            socket->write("HTTP/1.1 " + status +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QHash<QTcpSocket*, QByteArray> m_buffers;
};
