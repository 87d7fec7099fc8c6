#include "VDetectLocalNetwork.h"

#include <QTimer>

#include "VNetInterfaces.h"

VDetectLocalNetwork::VDetectLocalNetwork(QObject* parent)
    : QObject(parent),
      m_interfaceRoot(VNetInterfaces::defaultRoot()),
      m_routeFile(QStringLiteral("/proc/net/route"))
{
}

VDetectLocalNetwork::~VDetectLocalNetwork()
{
    if (m_pollTimer) {
        m_pollTimer->stop();
        m_pollTimer->deleteLater();
    }
}

void VDetectLocalNetwork::detectLocalNetwork()
{
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, &QTimer::timeout, this, &VDetectLocalNetwork::onTimeout);
        m_pollTimer->start(m_pollInterval);
        return;
    }
    m_pollTimer->start(m_pollInterval);
    onTimeout();
}

void VDetectLocalNetwork::stopDetect()
{
    if (m_pollTimer)
        m_pollTimer->stop();
}

void VDetectLocalNetwork::onTimeout()
{
    VNetInterfaces::State state = VNetInterfaces::linkState(m_interfaceRoot);
    if (state == VNetInterfaces::Unknown)
        state = VNetInterfaces::routeState(m_routeFile);
    if (state == VNetInterfaces::Unknown)
        return;
    const bool up = state == VNetInterfaces::Up;
    if (up == m_enabled)
        return;
    m_enabled = up;
    emit localEnable(up);
}
