#pragma once
// The benchmarks' input: a file of random bytes made once, or the one given.

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QVector>

#include <algorithm>

inline QString benchFile(const QString& given, qint64 size, const QString& fallback)
{
    if (!given.isEmpty())
        return given;
    if (QFileInfo(fallback).size() == size)
        return fallback;
    QFile f(fallback);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator gen(42);
    for (qint64 done = 0; done < size; done += block.size()) {
        gen.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        f.write(block.constData(), qMin<qint64>(block.size(), size - done));
    }
    return fallback;
}

// A round's times as "min/median/max" in whole milliseconds.
inline QString spread(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1/%2/%3")
        .arg(v.first(), 0, 'f', 0)
        .arg(v.at(v.size() / 2), 0, 'f', 0)
        .arg(v.last(), 0, 'f', 0);
}

inline double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}
