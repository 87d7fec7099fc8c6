#pragma once

#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// Watches whether a TCP connection to the push server can be opened. Lives
// in a worker thread of its owner; timers and socket are made in its slots.
class VConnectServerTcpPort : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultConnectInterval = 10000,
        DefaultFailInterval = 20000
    };

    explicit VConnectServerTcpPort(QObject* parent = nullptr);
    ~VConnectServerTcpPort() override;

    // Called while the watcher is stopped.
    void setServer(const QString& address);
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    bool isRunning() const { return m_running; }

    // Intervals take effect at the next begin().
    void setConnectInterval(int ms) { m_connectInterval = ms; }
    void setFailInterval(int ms) { m_failInterval = ms; }

public slots:
    void begin();
    void stop();
    void onTimeout();
    void onConnected();
    void onFailTimeout();

signals:
    void connectSuccess();
    void connectFail();

private:
    void connectNow();

    QString m_host;
    quint16 m_port = 0;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_connectTimer = nullptr;
    QTimer* m_failTimer = nullptr;
    bool m_running = false;
    int m_connectInterval = DefaultConnectInterval;
    int m_failInterval = DefaultFailInterval;
};
