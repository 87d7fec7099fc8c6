#pragma once
// The test process's peak resident size, in KiB (0 where /proc has none).

#include <QByteArray>
#include <QFile>
#include <QString>

inline qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

inline qint64 peakKiB()
{
    return statusKiB("VmHWM:");
}

// The resident size now, in KiB.
inline qint64 residentKiB()
{
    return statusKiB("VmRSS:");
}

// Starts the peak again from the resident size now; false where the kernel does not let it.
inline bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}
