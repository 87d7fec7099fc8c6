#include "VCloudSystem.h"
#include "VRedaction.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include "VCloudFile.h"
#include "VCloudStorage.h"
#include "VUtils.h"

namespace {

const char* const kCacheFolderName = "CLNCloud";

QJsonObject emptyNameRows()
{
    return QJsonObject{{QStringLiteral("Rows"), QJsonArray()}};
}

// Whole MiB, at most 6 significant digits.
QString mebibytes(quint64 bytes)
{
    return QString::number(double(bytes >> 20), 'g', 6);
}

}  // namespace

VCloudSystem::VCloudSystem(QObject* parent) : QObject(parent)
{
    VCloudDownloadHost::setInstance(this);
}

VCloudSystem::~VCloudSystem()
{
    if (VCloudDownloadHost::instance() == this)
        VCloudDownloadHost::setInstance(nullptr);
}

bool VCloudSystem::createFileOnDisk(const QString& path, VCloudFile* file)
{
    // File status flag 3: the target file is being written.
    file->setFileStatusOn(3);
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file->setFileStatusOff(3);
        const QString text = QStringLiteral("文件无法创建,请检查目录的权限或硬件空间,错误详情:") +
                             target.errorString();
        qDebug() << "VCloudSystem::createFileOnDisk" << path << text;
        onErrorOccurred(-1, text, QString());
        return false;
    }
    if (!target.resize(file->size()) || !target.seek(0)) {
        const QString text =
            QStringLiteral("文件无法创建,可能是您的硬盘空间不足,错误详情:") + target.errorString();
        target.close();
        qDebug() << "VCloudSystem::createFileOnDisk" << path << text;
        target.remove();
        onErrorOccurred(-1, text, QString());
        return false;
    }
    target.close();
    return true;
}

void VCloudSystem::folderFileDone(VCloudFolder*) {}

void VCloudSystem::setStorage(VCloudStorage* storage)
{
    m_storage = storage;
}

void VCloudSystem::onProjectAttentionChanged(int, QString) {}
void VCloudSystem::onProjectNameChanged(QString, QString) {}
void VCloudSystem::onProjectRemoved(int, QString) {}
void VCloudSystem::onCreateProjectSuccess(QJsonObject) {}
void VCloudSystem::onProjectTransfered(QString, QString) {}
void VCloudSystem::onProjectGroupLoaded(QString) {}
void VCloudSystem::onLogout() {}
void VCloudSystem::onConnectServerState(bool) {}
void VCloudSystem::onNickNameChanged(QString, QString) {}
void VCloudSystem::abort() {}

// No transfer engine runs yet: its waiting and running lists are empty.
int VCloudSystem::uploadingFileCount()
{
    return 0;
}

int VCloudSystem::uploadingFileCountByProjectId(QString)
{
    return 0;
}

QJsonObject VCloudSystem::uploadingFilenames()
{
    return emptyNameRows();
}

int VCloudSystem::downloadingFileCount()
{
    return 0;
}

int VCloudSystem::downloadingFileCountByProjectId(QString)
{
    return 0;
}

QJsonObject VCloudSystem::downloadingFileNames()
{
    return emptyNameRows();
}

bool VCloudSystem::isLoadedStorage()
{
    return m_storageLoaded;
}

void VCloudSystem::activeStorage(QJSValue activeFinished)
{
    // The activation needs the cloud part, which is not started: the caller hears a failure.
    if (activeFinished.isCallable())
        activeFinished.call(QJSValueList{-1, QStringLiteral("资料管理未启动")});
}

void VCloudSystem::tearDownStorage(bool)
{
    // Only a loaded storage has a watcher, transfers or saves to stop.
    if (!m_storageLoaded)
        return;
}

QString VCloudSystem::getCacheRootPath(QString path)
{
    if (path.isEmpty())
        return QString();
    const QString name = QString::fromLatin1(kCacheFolderName);
    if (path.endsWith(name, Qt::CaseInsensitive) &&
        (path.size() == name.size() || path.at(path.size() - name.size() - 1) == '/' ||
         path.at(path.size() - name.size() - 1) == '\\'))
        return path;
    if (!path.endsWith('/') && !path.endsWith('\\'))
        path += '/';
    return path + name;
}

QString VCloudSystem::cacheRoot() const
{
    return m_storage ? m_storage->cacheRoot() : QString();
}

void VCloudSystem::useCacheRoot(const QString& root)
{
    m_storage->setCacheRoot(root);
    m_storage->rebuildPathMap();
}

void VCloudSystem::reportCacheRootError(const QString& text)
{
    qDebug() << "VCloudSystem::setCacheRoot" << text;
    onErrorOccurred(-1, text, QString());
}

bool VCloudSystem::setCacheRoot(QString path)
{
    const QString newRoot = getCacheRootPath(path);
    if (!m_storage || newRoot.isEmpty())
        return false;
    const QString current = cacheRoot();
    if (newRoot == current)
        return false;
    if (current.isEmpty() || !QFileInfo::exists(current)) {
        useCacheRoot(newRoot);
        return true;
    }
    if (!QFileInfo(current).isReadable()) {
        reportCacheRootError(current + QStringLiteral(" 无权读取 "));
        return false;
    }
    const QFileInfo target(newRoot);
    if (!target.exists() || !target.isDir() || !target.isWritable()) {
        reportCacheRootError(newRoot + QStringLiteral(" 无权写入 "));
        return false;
    }
    // Without a signed-in cloud user nothing of a user is cached: only the root changes.
    const QString account = m_storage->userAccount();
    if (!account.isEmpty()) {
        const QString from = current + '/' + account;
        const quint64 used = quint64(VUtils::getFolderSize(from));
        const quint64 free = VUtils::getDiskFreeSpace(newRoot);
        if (free < used) {
            reportCacheRootError(QStringLiteral("当前目录占用:") + mebibytes(used) +
                                 QStringLiteral("MB,转移的目录所在的驱动器剩余:") +
                                 mebibytes(free) + QStringLiteral("MB"));
            return false;
        }
        if (QFileInfo::exists(from) && !VUtils::copyFolder(from, newRoot + '/' + account, true)) {
            qDebug() << "VCloudSystem::setCacheRoot"
                     << "copy failed";
            onErrorOccurred(-1,
                            QStringLiteral("移动目录出错!请检查目录或文件是否被打开,请关闭后重试"),
                            QString());
            return false;
        }
        VUtils::removeFolder(from);
    }
    useCacheRoot(newRoot);
    qDebug() << "VCloudSystem::setCacheRoot" << QStringLiteral("根目录缓存已移动到:") + newRoot;
    return true;
}

void VCloudSystem::onErrorOccurred(int code, QString error, QString data)
{
    const QString title = QStringLiteral("遇到错误");
    qDebug() << "VCloudSystem::onErrorOccurred"
             << "-->" << title << "code :" << code << ",error: " << error
             << ",data:" << VRedaction::summary(data.toUtf8());
    emit errorOccurred(title, code, code == 1009 ? QStringLiteral("文件已被删除") : error, data);
}
