/*
 * Answers HTTP requests on a loopback port with a 2 by 2 red PNG and counts them. The constructor
 * sets up the whole exchange; QML then reads the port, builds addresses from it and watches the
 * count.
 */
#include "RequestCounter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTcpSocket>
#include <QToolTip>

RequestCounter::RequestCounter(QObject* parent) : QObject(parent)
{
    // Listening starts in the constructor, so the system-chosen port is settled before QML reads
    // the CONSTANT property.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                // Counted before the reply is written, so a client that has its picture has
                // already been counted.
                ++m_count;
                emit countChanged();
                QImage image(2, 2, QImage::Format_RGB32);
                image.fill(Qt::red);
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "PNG");
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                              QByteArray::number(png.size()) + "\r\nConnection: close\r\n\r\n" +
                              png);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

int RequestCounter::port() const
{
    return m_server.serverPort();
}

QString RequestCounter::toolTipText() const
{
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
