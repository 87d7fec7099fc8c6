#pragma once
// An HTTP proxy on loopback that only tunnels: every CONNECT, whatever host it
// names, is joined to one local port, as a company proxy joins it to the
// named server, or refuses it with the answer asked for; anything else gets
// 405. It keeps the target each CONNECT named.

#include <memory>

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>

class ConnectProxy : public QObject
{
public:
    // Where every tunnel goes.
    quint16 target = 0;
    // The answer to CONNECT: 200 opens the tunnel, anything else refuses it.
    int answer = 200;
    QList<QByteArray> connects;

    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection())
                serve(client);
        });
        return m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void serve(QTcpSocket* client)
    {
        auto head = std::make_shared<QByteArray>();
        auto* upstream = new QTcpSocket(client);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, head] {
            if (upstream->state() == QAbstractSocket::ConnectedState) {
                upstream->write(client->readAll());
                return;
            }
            if (upstream->state() != QAbstractSocket::UnconnectedState)
                return;
            *head += client->readAll();
            const int end = head->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> words = head->left(head->indexOf("\r\n")).split(' ');
            if (words.value(0) != "CONNECT") {
                client->write("HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            connects << words.value(1);
            if (answer != 200) {
                client->write("HTTP/1.1 " + QByteArray::number(answer) +
                              " Refused\r\nContent-Length: 0\r\n\r\n");
                client->disconnectFromHost();
                return;
            }
            *head = head->mid(end + 4);
            upstream->connectToHost(QHostAddress::LocalHost, target);
        });
        connect(upstream, &QTcpSocket::connected, client, [client, upstream, head] {
            client->write("HTTP/1.1 200 Connection established\r\nProxy-Agent: test\r\n\r\n");
            upstream->write(*head + client->readAll());
            head->clear();
        });
        connect(upstream, &QTcpSocket::readyRead, client,
                [client, upstream] { client->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, client,
                [client] { client->disconnectFromHost(); });
    }

    QTcpServer m_server;
};
