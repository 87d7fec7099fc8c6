/*
 * Runs file operations through Qt after checking them against a process-wide list of injected
 * faults. Paths are made absolute and cleaned the same way when a fault is stored and when it is
 * looked up, so "/a/./b" and "/a/b" compare equal; symbolic links are not resolved. The mutex
 * guards the list only and is released before the real operation runs.
 */
#include "VFileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QPair>

namespace {
QMutex g_lock;
QList<QPair<VFileOps::Operation, QString>> g_faults;

bool within(const QString& path, const QString& root)
{
    // The added slash keeps siblings apart: /a/bc is not within /a/b, while /a/b/c is.
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// upwards: a fault above the path; downwards: a fault below it.
bool faulted(VFileOps::Operation op, const QString& path, bool downwards)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QMutexLocker locker(&g_lock);
    for (const auto& fault : qAsConst(g_faults)) {
        if (fault.first != op)
            continue;
        // The first test catches a fault on the path or above it; the second, asked for by rename,
        // catches one below: a fault on /a/b/c also stops renaming /a/b.
        if (within(clean, fault.second) || (downwards && within(fault.second, clean)))
            return true;
    }
    return false;
}
}  // namespace

void VFileOps::injectFault(Operation op, const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QMutexLocker locker(&g_lock);
    g_faults.append(qMakePair(op, clean));
}

void VFileOps::clearFaults()
{
    QMutexLocker locker(&g_lock);
    g_faults.clear();
}

bool VFileOps::rename(const QString& from, const QString& to)
{
    // An open file inside a folder keeps the folder from being renamed.
    if (faulted(Rename, from, true))
        return false;
    if (QFileInfo(from).isDir())
        return QDir().rename(from, to);
    return QFile::rename(from, to);
}

bool VFileOps::removeFile(const QString& path)
{
    if (faulted(Remove, path, false))
        return false;
    return QFile::remove(path);
}

bool VFileOps::isWritable(const QString& path)
{
    return !faulted(Write, path, false) && QFileInfo(path).isWritable();
}

bool VFileOps::isReadable(const QString& path)
{
    return !faulted(Read, path, false) && QFileInfo(path).isReadable();
}
