#pragma once

#include <QDateTime>
#include <QString>

// Writes a dump file into the working folder when the process crashes
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) on any thread, a stack overflow
// included, then lets the signal end it.
namespace VCrashHandler {
void install();
// "Tolvane%d-%d %d.%d.%d.dmp" from month, day, hour, minute, second.
QString dumpFileName(const QDateTime& when);
}  // namespace VCrashHandler
