#include "VConnectServerTcpPort.h"

#include <QTcpSocket>
#include <QTimer>

#include "VBaseFlow.h"

VConnectServerTcpPort::VConnectServerTcpPort(QObject* parent) : QObject(parent) {}

VConnectServerTcpPort::~VConnectServerTcpPort()
{
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_failTimer)
        m_failTimer->stop();
    if (m_socket)
        m_socket->close();
}

void VConnectServerTcpPort::setServer(const QString& address)
{
    m_host = VBaseFlow::stripUrlScheme(address);
    // A path is never part of the host ("http://h:8080/" connects to h:8080).
    const int slash = m_host.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        m_host.truncate(slash);
    m_port = 80;
    const int colon = m_host.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return;
    const QString digits = m_host.mid(colon + 1);
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const uint port = ok ? digits.toUInt(&ok) : 0;
    if (ok && port <= 0xFFFF) {
        m_port = quint16(port);
        m_host = m_host.left(colon);
    }
}

void VConnectServerTcpPort::begin()
{
    if (m_running) {
        m_connectTimer->start(m_connectInterval);
        connectNow();
        return;
    }
    m_running = true;
    if (!m_socket) {
        m_socket = new QTcpSocket(this);
        m_connectTimer = new QTimer(this);
        m_failTimer = new QTimer(this);
        connect(m_connectTimer, &QTimer::timeout, this, &VConnectServerTcpPort::onTimeout);
        connect(m_failTimer, &QTimer::timeout, this, &VConnectServerTcpPort::onFailTimeout);
        connect(m_socket, &QTcpSocket::connected, this, &VConnectServerTcpPort::onConnected);
    }
    m_failTimer->setInterval(m_failInterval);
    m_connectTimer->start(m_connectInterval);
}

void VConnectServerTcpPort::onTimeout()
{
    connectNow();
}

void VConnectServerTcpPort::connectNow()
{
    m_socket->abort();
    m_socket->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void VConnectServerTcpPort::onConnected()
{
    m_failTimer->stop();
    m_socket->close();
    m_failTimer->start(m_failInterval);
    emit connectSuccess();
}

void VConnectServerTcpPort::onFailTimeout()
{
    emit connectFail();
}

void VConnectServerTcpPort::stop()
{
    m_running = false;
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_failTimer)
        m_failTimer->stop();
    if (m_socket) {
        m_socket->abort();
        m_socket->close();
    }
}
