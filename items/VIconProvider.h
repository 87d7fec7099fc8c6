#pragma once

#include <QFileIconProvider>
#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QQuickImageProvider>

class VCloudStorage;

// Image provider "iconProvider": icons for files, folders and cloud items,
// cached per file type in the process-wide pixmap cache.
class VIconProvider : public QQuickImageProvider
{
public:
    VIconProvider();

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
