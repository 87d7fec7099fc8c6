#include "VIconProvider.h"

#include <QFileInfo>
#include <QPixmapCache>

#include "VFileTypeIcon.h"

namespace {
VIconProvider::ItemLookup s_itemLookup;

int imageListSize(int imageList)
{
    switch (imageList) {
        case 0:
            return 32;
        case 1:
            return 16;
        case 4:
            return 256;
        default:
            return 48;
    }
}
}  // namespace

VIconProvider::VIconProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) {}

void VIconProvider::setItemLookup(ItemLookup lookup)
{
    s_itemLookup = std::move(lookup);
}

void VIconProvider::setStorages(VCloudStorage* userStorage,
                                QMap<QString, VCloudStorage*>* companyStorages)
{
    m_userStorage = userStorage;
    m_companyStorages = companyStorages;
}

QPixmap VIconProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const int side = requestedSize.width() < 1 ? 24 : requestedSize.width();
    if (size)
        *size = QSize(side, side);
    const QString unknown = QStringLiteral(".undefined");

    if ((m_userStorage || m_companyStorages) && s_itemLookup) {
        const CloudItem item = s_itemLookup(m_userStorage, m_companyStorages, id);
        if (item.found) {
            if (item.itemType == 1)
                return shellIcon(QStringLiteral("/"), 0, 2).pixmap(side, side);
            if (item.itemType != 2 || !item.isFile)
                return shellIcon(unknown, 1, 2).pixmap(side, side);
            if (!item.icon.isNull())
                return item.icon.pixmap(side, side);
            if (!item.ext.isEmpty())
                return shellIcon(item.localPath, 1, 2).pixmap(side, side);
            return shellIcon(unknown, 1, 2).pixmap(side, side);
        }
    }
    // Not a cloud item: a local path or file name.
    const QString& path = id;
    if (path.isEmpty())
        return shellIcon(unknown, 1, 2).pixmap(side, side);
    const QFileInfo info(path);
    if (info.isDir())
        return shellIcon(QStringLiteral("/"), 0, 2).pixmap(side, side);
    if (info.isFile() && info.isExecutable()) {
        const QPixmap own = getExecutableIcon(path, true);
        if (!own.isNull())
            return own;
    }
    return shellIcon(path, 1, 2).pixmap(side, side);
}

QPixmap VIconProvider::getExecutableIcon(const QString& path, bool large)
{
    const QList<QPixmap> icons = extractIcons(path, large);
    return icons.isEmpty() ? QPixmap() : icons.first();
}

QList<QPixmap> VIconProvider::extractIcons(const QString& path, bool large)
{
    if (path.isEmpty())
        return {};
    return VFileTypeIcon::embeddedIcons(path, large);
}

QIcon VIconProvider::shellIcon(const QString& path, int kind, int imageList)
{
    if (path.isEmpty())
        return m_fileIconProvider.icon(QFileIconProvider::File);
    QString key;
    if (kind == 1) {
        // The text after the last "." of the file name (not of a folder on the way).
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        key = dot >= 0 ? name.mid(dot + 1) : QString();
    } else {
        key = path;
    }
    if (key.isEmpty())
        key = QStringLiteral(".undefined");

    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return QIcon(cached);

    const int px = imageListSize(imageList);
    const QIcon icon = kind == 0 ? VFileTypeIcon::folder(px) : VFileTypeIcon::forSuffix(key, px);
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(px, px);
    if (!pixmap.isNull()) {
        QPixmapCache::insert(key, pixmap);
        return QIcon(pixmap);
    }
    // A theme without a folder icon (no desktop session) still draws a folder.
    return m_fileIconProvider.icon(kind == 0 ? QFileIconProvider::Folder : QFileIconProvider::File);
}
