/*
 * Builds the path without checking that the file exists; the name's prefix and extension are
 * chosen at compile time.
 */
#include "VLibraryPath.h"

#include <QCoreApplication>
#include <QDir>

namespace VLibraryPath {

QString libraryFile(const QString& baseName)
{
    // Needs a QCoreApplication instance: without one the folder is empty and the path falls back
    // to the current directory.
    const QString folder = QCoreApplication::applicationDirPath();
#if defined(Q_OS_WIN)
    return QDir(folder).absoluteFilePath(baseName + QStringLiteral(".dll"));
#elif defined(Q_OS_MAC)
    return QDir(folder).absoluteFilePath(QStringLiteral("lib") + baseName + QStringLiteral(".dylib"));
#else
    return QDir(folder).absoluteFilePath(QStringLiteral("lib") + baseName + QStringLiteral(".so"));
#endif
}

}  // namespace VLibraryPath
