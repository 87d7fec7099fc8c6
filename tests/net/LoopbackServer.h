/*
 * Accepts local connections, plain or TLS, and hands each socket to readHttpRequests(), whose
 * callback records the request head, emits requestReceived() and writes the answer. The answer is
 * built from the public fields when a request arrives, so a test can change them between requests.
 * Everything runs on the event loop of the server's thread, which has to keep turning while a
 * client waits.
 */
#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include "HttpRequestReader.h"

// A small HTTP/1.1 server on 127.0.0.1 for transport tests: answers every
// request with the response the test set, optionally over TLS, and can
// trickle its body one byte per interval.
class LoopbackServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit LoopbackServer(QObject* parent = nullptr) : QTcpServer(parent)
    {
        // Port 0 lets the system pick a free port, which baseUrl() reads back through
        // serverPort().
        listen(QHostAddress::LocalHost, 0);
    }

    // Call this before a client connects and before reading baseUrl(): the choice of socket is
    // made on accept, and the scheme changes to https.
    void useTls(const QSslCertificate& certificate, const QSslKey& key)
    {
        m_certificate = certificate;
        m_key = key;
        m_tls = true;
    }

    QString baseUrl() const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(m_tls ? "https" : "http").arg(serverPort());
    }

    QByteArray statusLine = "HTTP/1.1 200 OK";
    QByteArray responseHeaders = "Content-Type: text/plain\r\n";
    QByteArray responseBody = "ok";
    int trickleIntervalMs = 0;   // 0: the whole body at once
    bool keepAlive = false;      // the connection kept after each answer
    int connections = 0;         // connections accepted
    QList<QByteArray> requests;  // every request head received

signals:
    void requestReceived();

protected:
    void incomingConnection(qintptr handle) override
    {
        ++connections;
        QTcpSocket* socket = nullptr;
        if (m_tls) {
            auto* ssl = new QSslSocket(this);
            ssl->setSocketDescriptor(handle);
            ssl->setLocalCertificate(m_certificate);
            ssl->setPrivateKey(m_key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            connect(ssl, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), ssl,
                    [ssl](const QList<QSslError>&) { ssl->ignoreSslErrors(); });
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(handle);
        }
        readHttpRequests(socket, [this, socket](const QByteArray& head) {
            requests << head;
            emit requestReceived();
            respond(socket);
        });
    }

private:
    void respond(QTcpSocket* socket)
    {
        // Content-Length gives the full body size even when the body trickles, so the client knows
        // that more is to come.
        QByteArray head =
            statusLine + "\r\n" + responseHeaders +
            "Content-Length: " + QByteArray::number(responseBody.size()) +
            (keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n");
        if (trickleIntervalMs <= 0) {
            socket->write(head + responseBody);
            socket->flush();
            return;
        }
        socket->write(head);
        auto* timer = new QTimer(socket);
        // The counter is shared with the timer's lambda, which runs after this method has
        // returned; the body is copied for the same reason. With "ok" and 100 ms, "o" goes out at
        // about 100 ms, "k" at 200, and the timer stops at 300.
        auto sent = std::make_shared<int>(0);
        const QByteArray body = responseBody;
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body] {
            if (*sent >= body.size()) {
                timer->stop();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(trickleIntervalMs);
    }

    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
