/*
 * Asks statvfs for a path's free space and keeps the failure's error number per thread, while a
 * process-wide override can stand in for the file system. With the override on, a non-empty path
 * need not exist.
 */
#include "VDiskSpace.h"

#include <sys/statvfs.h>

#include <atomic>
#include <cerrno>

namespace {
thread_local int t_lastError = 0;
std::atomic<bool> g_overridden{false};
std::atomic<quint64> g_overrideFree{0};
}  // namespace

bool VDiskSpace::query(const QString& path, quint64* available, quint64* totalFree)
{
    if (g_overridden && !path.isEmpty()) {
        if (available)
            *available = g_overrideFree;
        if (totalFree)
            *totalFree = g_overrideFree;
        return true;
    }
    struct statvfs st;
    if (path.isEmpty() || ::statvfs(path.toLocal8Bit().constData(), &st) != 0) {
        t_lastError = path.isEmpty() ? ENOENT : errno;
        return false;
    }
    // Both counts are in units of f_frsize: 1000 blocks of 4096 give 4096000 bytes.
    if (available)
        *available = quint64(st.f_bavail) * st.f_frsize;
    if (totalFree)
        *totalFree = quint64(st.f_bfree) * st.f_frsize;
    return true;
}

int VDiskSpace::lastError()
{
    return t_lastError;
}

void VDiskSpace::setOverride(quint64 freeBytes)
{
    // The figure is stored before the flag, so a query that sees the flag set does not answer with
    // an older figure.
    g_overrideFree = freeBytes;
    g_overridden = true;
}

void VDiskSpace::clearOverride()
{
    g_overridden = false;
}
