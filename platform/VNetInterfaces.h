#pragma once

#include <QHash>
#include <QList>
#include <QString>

// The network interfaces as the system reports them (Linux: /sys/class/net).
// The root folder is a parameter so that a test can script the tree.
namespace VNetInterfaces {

struct Interface
{
    QString name;
    bool loopback = false;
    bool wireless = false;
    // backed by a device (not a virtual interface of the kernel)
    bool physical = false;
    // operstate "up" (or "unknown" with carrier, as tunnels report it)
    bool up = false;
    // byte counters; false when the statistics could not be read
    bool hasCounters = false;
    quint64 rxBytes = 0;
    quint64 txBytes = 0;
};

QString defaultRoot();

// Every interface under root; empty when root cannot be read.
QList<Interface> list(const QString& root = defaultRoot());

enum State
{
    Unknown = -1,
    Down = 0,
    Up = 1
};

// Up when any interface other than loopback is up, Down when there are such
// interfaces and none is up, Unknown when root cannot be read or holds only loopback.
State linkState(const QString& root = defaultRoot());

// From the routing table (Linux: /proc/net/route): Up with a usable default
// route, Down without one, Unknown when the table cannot be read.
State routeState(const QString& routeFile = QStringLiteral("/proc/net/route"));

}  // namespace VNetInterfaces

// Byte counts of the counted interfaces between two samples. Counters are
// kept per interface, so an interface that comes or goes does not disturb
// the others; a counter that went backwards is a 32-bit wrap when the step
// fits, otherwise a reset, which counts nothing for that sample.
class VTrafficCounter
{
public:
    explicit VTrafficCounter(const QString& root = VNetInterfaces::defaultRoot());

    void setRoot(const QString& root) { m_root = root; }
    QString root() const { return m_root; }
    // true: every interface except loopback; false: wireless ones only.
    void setCountAll(bool all) { m_countAll = all; }
    bool countAll() const { return m_countAll; }

    // Forgets the previous sample.
    void reset();
    // Reads the counters. True with the bytes received and sent since the
    // previous sample; false on the first sample after reset().
    bool sample(quint64* inBytes, quint64* outBytes);
    // Totals of the last sample (sum of the counted interfaces' counters).
    quint64 lastInTotal() const { return m_inTotal; }
    quint64 lastOutTotal() const { return m_outTotal; }

    // The step from previous to current of one counter, with the wrap rule above.
    static quint64 step(quint64 previous, quint64 current);

private:
    struct Counters
    {
        quint64 rx = 0;
        quint64 tx = 0;
    };
    QString m_root;
    bool m_countAll = true;
    bool m_havePrevious = false;
    QHash<QString, Counters> m_previous;
    quint64 m_inTotal = 0;
    quint64 m_outTotal = 0;
};
