#pragma once

#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// Tells when a lost download host can be reached again: one connected() per
// series, on the first successful TCP connection.
class VReConnectingServer : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultRetryInterval = 5000
    };

    explicit VReConnectingServer(const QString& url, QObject* parent = nullptr);
    ~VReConnectingServer() override;

    bool isReConnecting() const { return m_reconnecting; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }
    // Takes effect at the next series.
    void setRetryInterval(int ms) { m_retryInterval = ms; }

public slots:
    void beginReConnecting();
    void stop();
    void onTimeout();
    void onConnected();

signals:
    void connected();

private:
    QString m_host;
    quint16 m_port = 80;
    QTcpSocket* m_socket = nullptr;
    QTimer* m_retryTimer = nullptr;
    bool m_reconnecting = false;
    int m_retryInterval = DefaultRetryInterval;
};
