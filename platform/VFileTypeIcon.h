#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// File-type icons of the desktop: the icon theme by MIME type on Linux.
namespace VFileTypeIcon {
// The icon for files with this suffix ("pdf"); null when the theme has none.
QIcon forSuffix(const QString& suffix, int size);
// The folder icon; null when the theme has none.
QIcon folder(int size);
// Icons embedded in an executable; Linux programs carry none.
QList<QPixmap> embeddedIcons(const QString& path, bool large);
}  // namespace VFileTypeIcon
