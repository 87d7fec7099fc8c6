#include "VDriveType.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {
// The block device a partition belongs to, "sda" for "/dev/sda1".
QString removableFlagFile(const QString& device)
{
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return QString();
    const QString block = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (QFile::exists(block + QStringLiteral("/partition")))
        return QFileInfo(block).path() + QStringLiteral("/removable");
    return block + QStringLiteral("/removable");
}
}  // namespace

bool VDriveType::isFixedDrive(const QString& rootPath)
{
    const QStorageInfo info(rootPath);
    if (!info.isValid() || !info.isReady())
        return false;
    const QString device = QString::fromLocal8Bit(info.device());
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;  // network, tmpfs, overlay
    QFile flag(removableFlagFile(device));
    if (!flag.open(QIODevice::ReadOnly))
        return true;  // no flag: a device-mapper or loop volume
    return flag.readAll().trimmed() != "1";
}
