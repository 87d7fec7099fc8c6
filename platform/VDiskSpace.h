#pragma once

#include <QString>

// Free space of the volume that holds a path.
namespace VDiskSpace {
// Bytes available to the calling user and total free bytes; false when the query fails.
bool query(const QString& path, quint64* available, quint64* totalFree);
// Error number of the last failed query on this thread.
int lastError();
// Tests: every query answers these free bytes (both figures) until clearOverride.
void setOverride(quint64 freeBytes);
void clearOverride();
}  // namespace VDiskSpace
