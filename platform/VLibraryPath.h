#pragma once

#include <QString>

// Absolute path of a run-time loaded library: the program's own folder plus
// the platform's file name ("vdbaccess" -> ".../libvdbaccess.so").
namespace VLibraryPath {
QString libraryFile(const QString& baseName);
}
