/*
 * Reads interface facts from small files under a sysfs-like folder, looks for a default route in a
 * routing table, and turns byte counters into traffic between samples. list gathers one entry per
 * folder; linkState reduces the entries to one state, and VTrafficCounter::sample compares them
 * with those kept from its previous call. VTrafficCounter takes no lock, so threads sharing one
 * object must take turns.
 */
#include "VNetInterfaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray readSmall(const QString& path, bool* ok = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return QByteArray();
    }
    if (ok)
        *ok = true;
    // Trimming drops the trailing newline, which would break the comparisons with "up" and "1".
    return file.read(4096).trimmed();
}

// A file that opens but holds no number counts as failed, so ok tells a real 0 from an error. ok
// must not be null.
quint64 readCounter(const QString& path, bool* ok)
{
    bool opened = false;
    const QByteArray text = readSmall(path, &opened);
    bool parsed = false;
    const quint64 value = text.toULongLong(&parsed);
    *ok = opened && parsed;
    return *ok ? value : 0;
}

// ARPHRD_LOOPBACK of the kernel's interface types.
constexpr int LoopbackType = 772;

}  // namespace

QString VNetInterfaces::defaultRoot()
{
    return QStringLiteral("/sys/class/net");
}

QList<VNetInterfaces::Interface> VNetInterfaces::list(const QString& root)
{
    QList<Interface> result;
    const QDir dir(root);
    // Dirs leaves out plain files but follows links to folders, which is what /sys/class/net
    // holds.
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString base = dir.filePath(name);
        Interface item;
        item.name = name;
        item.loopback = name == QLatin1String("lo") ||
                        readSmall(base + QStringLiteral("/type")).toInt() == LoopbackType;
        item.wireless = QFileInfo::exists(base + QStringLiteral("/wireless")) ||
                        QFileInfo::exists(base + QStringLiteral("/phy80211"));
        item.physical = QFileInfo::exists(base + QStringLiteral("/device"));
        const QByteArray state = readSmall(base + QStringLiteral("/operstate"));
        item.up = state == "up" ||
                  (state == "unknown" && readSmall(base + QStringLiteral("/carrier")) == "1");
        bool rxOk = false;
        bool txOk = false;
        item.rxBytes = readCounter(base + QStringLiteral("/statistics/rx_bytes"), &rxOk);
        item.txBytes = readCounter(base + QStringLiteral("/statistics/tx_bytes"), &txOk);
        item.hasCounters = rxOk && txOk;
        result << item;
    }
    return result;
}

VNetInterfaces::State VNetInterfaces::linkState(const QString& root)
{
    bool any = false;
    for (const Interface& item : list(root)) {
        if (item.loopback)
            continue;
        any = true;
        if (item.up)
            return Up;
    }
    return any ? Down : Unknown;
}

VNetInterfaces::State VNetInterfaces::routeState(const QString& routeFile)
{
    QFile file(routeFile);
    if (!file.open(QIODevice::ReadOnly))
        return Unknown;
    file.readLine();  // header
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().simplified().split(' ');
        // The mask is read at index 7, so a shorter row cannot be judged and is skipped.
        if (fields.size() < 8 || fields.at(0) == "lo")
            continue;
        bool ok = false;
        const uint flags = fields.at(3).toUInt(&ok, 16);
        // RTF_UP, destination and mask 0: a default route in use.
        if (ok && (flags & 0x1) && fields.at(1) == "00000000" && fields.at(7) == "00000000")
            return Up;
    }
    return Down;
}

VTrafficCounter::VTrafficCounter(const QString& root) : m_root(root) {}

// The root and the choice of counted interfaces stay; the next sample only sets baselines again.
void VTrafficCounter::reset()
{
    m_havePrevious = false;
    m_previous.clear();
    m_inTotal = 0;
    m_outTotal = 0;
}

quint64 VTrafficCounter::step(quint64 previous, quint64 current)
{
    if (current >= previous)
        return current - previous;
    // A 32-bit counter that wrapped: only when the step is plausibly one
    // wrap (less than half the range), else the counter was reset.
    constexpr quint64 range = quint64(1) << 32;
    if (previous < range) {
        // From 4294967000 to 500 the step is 4294967296 - 4294967000 + 500 = 796. From 1000 to 10
        // it would be 4294966306, above half the range, so the result is 0.
        const quint64 wrapped = range - previous + current;
        if (wrapped < range / 2)
            return wrapped;
    }
    return 0;
}

bool VTrafficCounter::sample(quint64* inBytes, quint64* outBytes)
{
    QHash<QString, Counters> current;
    quint64 inStep = 0;
    quint64 outStep = 0;
    quint64 inTotal = 0;
    quint64 outTotal = 0;
    for (const VNetInterfaces::Interface& item : VNetInterfaces::list(m_root)) {
        if (item.loopback || !item.hasCounters)
            continue;
        // After a switch to counting all, wired interfaces have no baseline yet and add nothing to
        // the first sample.
        if (!m_countAll && !item.wireless)
            continue;
        current.insert(item.name, Counters{item.rxBytes, item.txBytes});
        inTotal += item.rxBytes;
        outTotal += item.txBytes;
        const auto previous = m_previous.constFind(item.name);
        // An interface new since the last sample only sets its baseline.
        if (previous == m_previous.constEnd())
            continue;
        inStep += step(previous->rx, item.rxBytes);
        outStep += step(previous->tx, item.txBytes);
    }
    // Taken before the flag is set: the first call stores baselines and totals but returns false
    // with both steps 0.
    const bool had = m_havePrevious;
    // Replaced, not merged: an interface missing from this sample loses its baseline and starts
    // afresh when it returns.
    m_previous = current;
    m_havePrevious = true;
    m_inTotal = inTotal;
    m_outTotal = outTotal;
    if (inBytes)
        *inBytes = had ? inStep : 0;
    if (outBytes)
        *outBytes = had ? outStep : 0;
    return had;
}
