#pragma once

#include <QString>

// File operations the cloud cache makes on local files and folders. Access rights and open
// files rarely stop an operation here (and never for root), so tests make one fail through
// the fault hook: a fault on a path holds for everything under it too.
namespace VFileOps {
enum Operation
{
    Rename,
    Remove,
    Write,
    Read
};

// Makes op fail on path until clearFaults; a locked file is a Rename and a Remove fault.
void injectFault(Operation op, const QString& path);
void clearFaults();

// Renames a file or a folder. A fault on the source, below it or above it refuses.
bool rename(const QString& from, const QString& to);
// Removes a file.
bool removeFile(const QString& path);
// Whether the folder or file may be written to (read from).
bool isWritable(const QString& path);
bool isReadable(const QString& path);
}  // namespace VFileOps
