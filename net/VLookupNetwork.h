#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include "VNetInterfaces.h"

class QNetworkAccessManager;
class QTimer;

// The network tools: the repair (on Linux a diagnosis of the interfaces,
// name resolution and the server port), the traffic rates of the interfaces,
// the timing of a test request and the adapter lists. Lives in a worker
// thread; every result goes back by a signal.
class VLookupNetwork : public QObject
{
    Q_OBJECT
public:
    enum
    {
        DefaultSampleInterval = 1000,
        DefaultCheckTimeout = 5000
    };

    explicit VLookupNetwork(QObject* parent = nullptr);
    ~VLookupNetwork() override;

    // The setters are called before the object's thread starts, or queued.
    // Takes effect at the next startDetect().
    void setSampleInterval(int ms) { m_sampleInterval = ms; }
    void setInterfaceRoot(const QString& root);
    // The server whose name and port the diagnosis checks ("http://host:port/...").
    void setServerAddress(const QString& address) { m_serverAddress = address; }
    void setCheckTimeout(int ms) { m_checkTimeout = ms; }
    bool detectAll() const { return m_detectAll; }

public slots:
    void init();
    void repairNetwork();
    void lookupPhysicalNetCfgIds();
    void lookupVirtualNetCfgIds();
    void testUrl(QString url);
    void startDetect(bool detectAll);
    void startDetect();
    void stopDetect();
    void getInAndOut();
    void onNetFinished();

signals:
    void getPhysicalNetCfgIds(QList<QString> ids);
    void getVirtualNetCfgIds(QList<QString> ids);
    void repairSuccess(QString string);
    void repairError(QString errorString);
    void testFinished(int httpcode, uint diff, QString resp, QString url);
    // Received and sent rates in kilobits per second (1000 bits).
    void inAndOut(double in, double out);

private:
    QStringList diagnose();

    QNetworkAccessManager* m_networkManager;
    QTimer* m_trafficTimer;
    VTrafficCounter m_counter;
    QElapsedTimer m_sampleClock;
    QElapsedTimer m_testClock;
    QString m_interfaceRoot;
    QString m_serverAddress;
    int m_sampleInterval = DefaultSampleInterval;
    int m_checkTimeout = DefaultCheckTimeout;
    bool m_detectAll = true;
};
