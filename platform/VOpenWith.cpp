/*
 * Checks that the path exists, then starts xdg-open detached and returns without waiting for it.
 */
#include "VOpenWith.h"

#include <QFileInfo>
#include <QProcess>

namespace VOpenWith {

unsigned openWith(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return 2;
    const bool started =
        QProcess::startDetached(QStringLiteral("xdg-open"), {info.absoluteFilePath()});
    // 33 says only that xdg-open was started, not that it found an application.
    return started ? 33 : 0;
}

}  // namespace VOpenWith
