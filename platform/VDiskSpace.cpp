#include "VDiskSpace.h"

#include <sys/statvfs.h>

#include <cerrno>

namespace {
thread_local int t_lastError = 0;
VDiskSpace::Query s_query;
}  // namespace

void VDiskSpace::setQuery(Query query)
{
    s_query = std::move(query);
}

bool VDiskSpace::query(const QString& path, quint64* available, quint64* totalFree)
{
    if (s_query)
        return s_query(path, available, totalFree);
    struct statvfs st;
    if (path.isEmpty() || ::statvfs(path.toLocal8Bit().constData(), &st) != 0) {
        t_lastError = path.isEmpty() ? ENOENT : errno;
        return false;
    }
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
