#pragma once
// A loopback HTTP/1.1 server for transfer tests: it serves one file, honestly or with
// a scripted fault, and answers POSTs (object-store upload steps) from a script; or,
// for the transport's hostile table, answers every request with raw bytes a script
// writes (streamed as fast as the socket takes them), over TLS if asked.

#include <functional>
#include <memory>

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "HttpRequestReader.h"

class HostileServer
{
public:
    enum Fault
    {
        Honest,
        // A ranged answer with the right head and bytes, then more bytes without end.
        EndlessBody,
        // A ranged answer whose Content-Range names another file size.
        WrongTotal,
        // A ranged answer that ends cleanly after half its bytes.
        ShortBody,
        // The probe announces 10^13 bytes.
        HugeLength,
        // The probe's head names a negative, or an unparsable, length; no body follows and
        // the connection stays open.
        NegativeLength,
        BadLength
    };

    // The file; a fault applies to ranged GETs (HugeLength to the probe).
    QByteArray file;
    Fault fault = Honest;
    // Body bytes of ranged answers handed to the sockets so far.
    qint64 rangedBytesSent = 0;
    // The n-th POST (from 0) is answered with this JSON; an empty answer trickles one
    // byte every 100 ms and never completes.
    std::function<QByteArray(int n)> uploadAnswer;
    int posts = 0;

    // When set, every request (counted in requests, its head kept in heads) is
    // answered by raw: the socket, the request's number from 0.
    std::function<void(QTcpSocket*, int n)> raw;
    int requests = 0;
    QList<QByteArray> heads;
    // Bytes stream() handed to the sockets.
    qint64 streamed = 0;

    // Serves over TLS.
    void useTls(const QSslCertificate& certificate, const QSslKey& key)
    {
        m_server.certificate = certificate;
        m_server.key = key;
    }

    bool start()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                readHttpRequests(socket, [this, socket](const QByteArray& head) {
                    if (!raw)
                        return answer(socket, head);
                    heads << head;
                    raw(socket, requests++);
                });
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString& path = QStringLiteral("file.bin")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2/%3")
            .arg(m_server.certificate.isNull() ? "http" : "https")
            .arg(m_server.serverPort())
            .arg(path);
    }

    // Writes head, then more(i) for i = 0, 1, ... as fast as the socket takes
    // it, until more gives nothing or cap bytes went; then closes if asked.
    void stream(QTcpSocket* socket, const QByteArray& head, std::function<QByteArray(qint64)> more,
                qint64 cap, bool close = false)
    {
        socket->write(head);
        auto next = std::make_shared<qint64>(0);
        auto sent = std::make_shared<qint64>(0);
        auto pump = [this, socket, more, cap, close, next, sent] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < (256 << 10)) {
                const QByteArray piece = *sent < cap ? more((*next)++) : QByteArray();
                if (piece.isEmpty()) {
                    if (close)
                        socket->disconnectFromHost();
                    return;
                }
                socket->write(piece);
                *sent += piece.size();
                streamed += piece.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        pump();
    }

private:
    // Endless answers stop here, so that a client that keeps reading still ends the test.
    static constexpr qint64 EndlessCap = qint64(2) << 30;

    void answer(QTcpSocket* socket, const QByteArray& head)
    {
        if (head.startsWith("POST"))
            return answerPost(socket);
        qint64 first = -1, last = -1;
        for (const QByteArray& line : head.split('\n')) {
            if (line.toLower().startsWith("range:")) {
                const QByteArray spec = line.mid(line.indexOf('=') + 1).trimmed();
                first = spec.left(spec.indexOf('-')).toLongLong();
                last = spec.mid(spec.indexOf('-') + 1).toLongLong();
            }
        }
        const qint64 size = file.size();
        if (first < 0 && (fault == NegativeLength || fault == BadLength)) {
            socket->write(QByteArray("HTTP/1.1 200 OK\r\nContent-Length: ") +
                          (fault == NegativeLength ? "-5" : "12abc") + "\r\n\r\n");
            return;
        }
        if (first < 0) {
            const QByteArray length =
                fault == HugeLength ? QByteArray("10000000000000") : QByteArray::number(size);
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + length + "\r\n\r\n");
            socket->write(fault == HugeLength ? QByteArray(1024, 'h') : file);
            return;
        }
        last = qMin(last, size - 1);
        const QByteArray body = file.mid(int(first), int(last - first + 1));
        const QByteArray total = QByteArray::number(fault == WrongTotal ? size + 1 : size);
        QByteArray reply = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " +
                           QByteArray::number(first) + '-' + QByteArray::number(last) + '/' +
                           total + "\r\n";
        if (fault == EndlessBody || fault == ShortBody) {
            // Delimited by the connection's end.
            socket->write(reply + "Connection: close\r\n\r\n");
            if (fault == ShortBody) {
                socket->write(body.left(body.size() / 2));
                rangedBytesSent += body.size() / 2;
                socket->disconnectFromHost();
                return;
            }
            pump(socket, body);
            return;
        }
        socket->write(reply + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
        socket->write(body);
        rangedBytesSent += body.size();
    }

    // Writes body, then filler, only as fast as the socket takes it.
    void pump(QTcpSocket* socket, const QByteArray& body)
    {
        auto sent = std::make_shared<qint64>(0);
        auto more = [this, socket, body, sent] {
            while (socket->state() == QAbstractSocket::ConnectedState &&
                   socket->bytesToWrite() < (256 << 10) && *sent < EndlessCap) {
                const QByteArray piece = *sent < body.size() ? body.mid(int(*sent), 64 << 10)
                                                             : QByteArray(64 << 10, 'x');
                socket->write(piece);
                *sent += piece.size();
                rangedBytesSent += piece.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }

    void answerPost(QTcpSocket* socket)
    {
        const QByteArray json = uploadAnswer ? uploadAnswer(posts) : QByteArray();
        ++posts;
        if (!json.isEmpty()) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(json.size()) + "\r\n\r\n" + json);
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 64\r\n\r\n");
        auto* trickle = new QTimer(socket);
        QObject::connect(trickle, &QTimer::timeout, socket, [socket] { socket->write("{"); });
        trickle->start(100);
    }

    class Listener : public QTcpServer
    {
    public:
        QSslCertificate certificate;
        QSslKey key;

    protected:
        void incomingConnection(qintptr descriptor) override
        {
            if (certificate.isNull())
                return QTcpServer::incomingConnection(descriptor);
            auto* tls = new QSslSocket(this);
            tls->setSocketDescriptor(descriptor);
            tls->setLocalCertificate(certificate);
            tls->setPrivateKey(key);
            tls->startServerEncryption();
            addPendingConnection(tls);
        }
    };

    Listener m_server;
};
