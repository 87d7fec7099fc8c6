#include "VCalSpeedTime.h"

#include <QTimer>

VCalSpeedTime::VCalSpeedTime(qint64 total, bool isUpload, QObject* parent)
    : QObject(parent),
      m_total(total),
      m_label(isUpload ? QStringLiteral("上传") : QStringLiteral("下载"))
{
}

VCalSpeedTime::~VCalSpeedTime()
{
    if (m_timer)
        m_timer->stop();
    delete m_timer;
}

void VCalSpeedTime::setTickInterval(int ms)
{
    m_tickInterval = ms;
}

void VCalSpeedTime::setTotal(qint64 total)
{
    m_total = total;
}

void VCalSpeedTime::beginCal()
{
    if (m_timer) {
        m_idleTicks = 0;
        m_fired = false;
    } else {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &VCalSpeedTime::onTimeout);
    }
    m_timer->start(m_tickInterval);
}

void VCalSpeedTime::recvDownloadedBytes(qulonglong downloadedBytes)
{
    m_currentBytes = qint64(downloadedBytes);
}

void VCalSpeedTime::stopCal()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_lastBytes = 0;
    m_currentBytes = 0;
    m_idleTicks = 0;
    m_fired = false;
}

void VCalSpeedTime::onTimeout()
{
    if (m_currentBytes == m_lastBytes)
        ++m_idleTicks;
    else
        m_idleTicks = 0;
    if (m_idleTicks > IdleTicksAllowed && !m_fired) {
        m_fired = true;
        emit disconnected();
    }
    if (m_currentBytes <= m_total)
        m_lastBytes = m_currentBytes;
}
