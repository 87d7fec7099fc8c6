#pragma once
// A scripted /sys/class/net in a temporary folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Writes text and a line end to path, making its folder.
inline void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text + "\n");
}

// Holds the loopback interface "lo" from the start.
class InterfaceTree
{
public:
    InterfaceTree()
    {
        add("lo", false, 772, false);
        setCounters("lo", 1000000, 1000000);
    }
    QString root() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // An interface that is up.
    void add(const QString& name, bool wireless, int type = 1, bool physical = true)
    {
        writeFile(m_dir.filePath(name + "/operstate"), "up");
        writeFile(m_dir.filePath(name + "/type"), QByteArray::number(type));
        if (wireless)
            QDir().mkpath(m_dir.filePath(name + "/wireless"));
        if (physical)
            QDir().mkpath(m_dir.filePath(name + "/device"));
    }
    void remove(const QString& name) { QDir(m_dir.filePath(name)).removeRecursively(); }
    void setCounters(const QString& name, quint64 rx, quint64 tx)
    {
        writeFile(m_dir.filePath(name + "/statistics/rx_bytes"), QByteArray::number(rx));
        writeFile(m_dir.filePath(name + "/statistics/tx_bytes"), QByteArray::number(tx));
    }

private:
    QTemporaryDir m_dir;
};
