#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Progress watchdog of one transfer: once a tick it compares the transfer's
// running byte count with the one of the tick before; the 31st consecutive
// tick without a new byte emits disconnected() once (until stopCal/beginCal).
class VCalSpeedTime : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultTickInterval = 1000,
        IdleTicksAllowed = 30
    };

    VCalSpeedTime(qint64 total, bool isUpload, QObject* parent = nullptr);
    ~VCalSpeedTime() override;

    // Takes effect at the next beginCal.
    void setTickInterval(int ms);
    // The total of the next transfer it watches; called on its own thread.
    void setTotal(qint64 total);

signals:
    void disconnected();

public slots:
    void beginCal();
    void recvDownloadedBytes(qulonglong downloadedBytes);
    void stopCal();
    void onTimeout();

private:
    qint64 m_total;
    qint64 m_lastBytes = 0;
    qint64 m_currentBytes = 0;
    QTimer* m_timer = nullptr;
    bool m_fired = false;
    unsigned int m_idleTicks = 0;
    QString m_label;
    int m_tickInterval = DefaultTickInterval;
};
