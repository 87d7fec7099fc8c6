#pragma once

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

class VLookupNetwork;

// Stands where the service facade's traffic-window relays will be: forwards
// to a real VLookupNetwork reading a scripted interface tree.
class TrafficWindowPeer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    explicit TrafficWindowPeer(QObject* parent = nullptr);
    ~TrafficWindowPeer() override;

    QStringList calls() const { return m_calls; }

    Q_INVOKABLE void startFlux(bool detectAll = true);
    Q_INVOKABLE void stopFlux();
    Q_INVOKABLE bool urlTest(QString testurl);
    // The scripted tree: one wired interface "eth0".
    Q_INVOKABLE void setCounters(double rx, double tx);
    // A loopback port that refuses connections.
    Q_INVOKABLE int closedPort() const;

signals:
    void callsChanged();
    void testUrl(QString url);
    void fluxChanged(double influx, double outflux);
    void urlTestFinished(int httpcode, uint diff, QString resp, QString url);

private:
    void record(const QString& call);

    QTemporaryDir m_root;
    VLookupNetwork* m_lookup;
    QStringList m_calls;
};
