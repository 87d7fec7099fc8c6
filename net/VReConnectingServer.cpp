#include "VReConnectingServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include "VBaseFlow.h"

VReConnectingServer::VReConnectingServer(const QString& url, QObject* parent) : QObject(parent)
{
    // The host name alone: a path or a port in the text is no host name.
    const QUrl parsed(QStringLiteral("http://") + VBaseFlow::stripUrlScheme(url.trimmed()));
    m_host = parsed.host();
    m_port = quint16(parsed.port(80));
}

VReConnectingServer::~VReConnectingServer()
{
    if (m_retryTimer) {
        m_retryTimer->stop();
        delete m_retryTimer;
    }
    if (m_socket) {
        m_socket->close();
        delete m_socket;
    }
}

void VReConnectingServer::beginReConnecting()
{
    if (m_reconnecting)
        return;
    m_reconnecting = true;
    if (!m_socket) {
        m_socket = new QTcpSocket(this);
        m_retryTimer = new QTimer(this);
        connect(m_retryTimer, &QTimer::timeout, this, &VReConnectingServer::onTimeout);
        connect(m_socket, &QTcpSocket::connected, this, &VReConnectingServer::onConnected);
    }
    m_retryTimer->start(m_retryInterval);
}

void VReConnectingServer::onTimeout()
{
    m_reconnecting = true;
    m_socket->abort();
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void VReConnectingServer::onConnected()
{
    m_retryTimer->stop();
    m_socket->close();
    emit connected();
    m_reconnecting = false;
}

void VReConnectingServer::stop()
{
    m_reconnecting = false;
    if (m_retryTimer)
        m_retryTimer->stop();
    if (m_socket) {
        m_socket->abort();
        m_socket->close();
    }
}
