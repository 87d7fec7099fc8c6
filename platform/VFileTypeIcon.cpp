/*
 * Looks icons up in the desktop theme by MIME type, trying the type's own icon name first and its
 * generic one second.
 */
#include "VFileTypeIcon.h"

#include <QMimeDatabase>

namespace VFileTypeIcon {

namespace {
QIcon themed(const QString& name, int size)
{
    const QIcon icon = QIcon::fromTheme(name);
    // A theme icon may exist and still yield no pixmap; turning that into a null icon lets
    // forSuffix fall back.
    if (icon.isNull() || icon.pixmap(size, size).isNull())
        return QIcon();
    return icon;
}
}  // namespace

QIcon forSuffix(const QString& suffix, int size)
{
    // MatchExtension goes by the name alone, so the made-up file x.pdf need not exist.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + suffix,
                                                           QMimeDatabase::MatchExtension);
    QIcon icon = themed(mime.iconName(), size);
    if (icon.isNull())
        icon = themed(mime.genericIconName(), size);
    return icon;
}

QIcon folder(int size)
{
    return themed(QStringLiteral("folder"), size);
}

QList<QPixmap> embeddedIcons(const QString&, bool)
{
    return {};
}

}  // namespace VFileTypeIcon
