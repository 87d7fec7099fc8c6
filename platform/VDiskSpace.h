#pragma once

#include <QString>
#include <functional>

// Free space of the volume that holds a path.
namespace VDiskSpace {
// Bytes available to the calling user and total free bytes; false when the query fails.
bool query(const QString& path, quint64* available, quint64* totalFree);
// Error number of the last failed query on this thread.
int lastError();
// Tests stand in a volume of their own (an empty function: the real query).
using Query = std::function<bool(const QString& path, quint64* available, quint64* totalFree)>;
void setQuery(Query query);
}  // namespace VDiskSpace
