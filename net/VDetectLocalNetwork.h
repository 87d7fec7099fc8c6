#pragma once

#include <QObject>
#include <QString>

class QTimer;

// Polls the system's view of the local network and reports each change.
// On Linux the two probes are the interfaces' state and, when that gives no
// answer, the default route (platform/VNetInterfaces).
class VDetectLocalNetwork : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultPollInterval = 1000
    };

    explicit VDetectLocalNetwork(QObject* parent = nullptr);
    ~VDetectLocalNetwork() override;

    void setPollInterval(int ms) { m_pollInterval = ms; }
    // Where the probes read; set before the first detectLocalNetwork().
    void setInterfaceRoot(const QString& root) { m_interfaceRoot = root; }
    void setRouteFile(const QString& file) { m_routeFile = file; }
    bool isEnabled() const { return m_enabled; }

public slots:
    void detectLocalNetwork();
    void stopDetect();
    void onTimeout();

signals:
    void localEnable(bool enabled);

private:
    QTimer* m_pollTimer = nullptr;
    QString m_interfaceRoot;
    QString m_routeFile;
    int m_pollInterval = DefaultPollInterval;
    bool m_enabled = true;
};
