#pragma once

#include <QFileIconProvider>
#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QQuickImageProvider>
#include <functional>

class VCloudStorage;

// Image provider "iconProvider": icons for files, folders and cloud items,
// cached per file type in the process-wide pixmap cache.
class VIconProvider : public QQuickImageProvider
{
public:
    VIconProvider();

    // What the provider needs of a cloud item found by its id.
    struct CloudItem
    {
        bool found = false;
        int itemType = 0;  // 1 folder, 2 file
        bool isFile = false;
        QIcon icon;
        QString ext;
        QString localPath;
    };
    // The cloud part searches its storages (the user's, then the company
    // storages in key order); this layer cannot read them itself.
    using ItemLookup =
        std::function<CloudItem(VCloudStorage* userStorage,
                                QMap<QString, VCloudStorage*>* companyStorages, const QString& id)>;
    static void setItemLookup(ItemLookup lookup);

    void setStorages(VCloudStorage* userStorage, QMap<QString, VCloudStorage*>* companyStorages);
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    static QPixmap getExecutableIcon(const QString& path, bool large);
    static QList<QPixmap> extractIcons(const QString& path, bool large);
    // kind 1: the icon of the path's file type; kind 0: the folder icon.
    // imageList picks the size: 0 32 px, 1 16 px, 2 48 px, 4 256 px.
    QIcon shellIcon(const QString& path, int kind, int imageList);

private:
    QFileIconProvider m_fileIconProvider;
    VCloudStorage* m_userStorage = nullptr;
    QMap<QString, VCloudStorage*>* m_companyStorages = nullptr;
};
