// VCloudSystem: the local cache root, the folder watcher and its reports.
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VRefreshFolderFlow.h"
#include "VSafePath.h"
#include "VUtils.h"
#include "VWatcher.h"

namespace {

// Last path component of the cache root. Changing it would make getCacheRootPath extend an
// existing root instead of recognizing it.
const char* const kCacheFolderName = "CLNCloud";

// Whether every file below from is below to as well, with the same size.
bool copiedAll(const QString& from, const QString& to)
{
    // Hidden and system files are included, because the source is deleted after this check and
    // they would be lost unnoticed.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Swaps the root and keeps the rest: with from /a/u and to /b/u, /a/u/x/f.txt is looked up
        // as /b/u/x/f.txt. Existence and size are compared, not the content.
        const QFileInfo copy(to + it.filePath().mid(from.size()));
        if (!copy.exists() || copy.size() != it.fileInfo().size())
            return false;
    }
    return true;
}

}  // namespace

QString VCloudSystem::watchRoot() const
{
    return cacheRoot() + QLatin1Char('/') + (m_storage ? m_storage->userAccount() : QString());
}

// Prepares the watcher but does not start it. Null means that the folder could not be made or that
// there is no watcher object, and m_watcher is not set then.
VWatcher* VCloudSystem::createWatcher()
{
    const QString root = watchRoot();
    if (!QFileInfo(root).isDir()) {
        if (!QDir().mkpath(root)) {
            qDebug() << "本地根目录不存在或无法创建,无法监控";
            return nullptr;
        }
        for (int type : {4, 3}) {
            VCloudFolder* top = m_storage ? m_storage->getFolderByType(type) : nullptr;
            if (top && !top->getLocalPath().isEmpty())
                QDir().mkpath(top->getLocalPath());
        }
    }
    // The previous watcher is stopped before the new connections are made, so that two do not
    // report side by side.
    stopWatcher();
    VWatcher* watcher = VWatcher::instance();
    if (!watcher) {
        qDebug() << "VCloudSystem::createWatcher"
                 << "监控对象无法创建";
        return nullptr;
    }
    watcher->setReportInterval(m_watchReportInterval);
    // After the move, startWatch and awake reach the watcher in its own thread, and its reports
    // are queued back to this object's thread. The handlers below therefore do not run while the
    // watcher holds the thread.
    watcher->moveToThread(&m_watcherThread);
    connect(this, &VCloudSystem::startWatch, watcher, &VWatcher::start);
    connect(this, &VCloudSystem::awake, watcher, &VWatcher::awakeWatch);
    connect(watcher, &VWatcher::fileAdded, this, &VCloudSystem::onFileAdded);
    connect(watcher, &VWatcher::fileModified, this, &VCloudSystem::onFileModified);
    connect(watcher, &VWatcher::fileRemoved, this, &VCloudSystem::onFileRemoved);
    connect(watcher, &VWatcher::fileRenamed, this, &VCloudSystem::onFileRenamed);
    m_watcher = watcher;
    return watcher;
}

void VCloudSystem::startFolderWatching()
{
    if (!createWatcher())
        return;
    m_watcherThread.start(QThread::NormalPriority);
    // Sent as a signal rather than called directly, so that the watching runs in the watcher's
    // thread and does not block this one.
    emit startWatch(watchRoot());
}

// Only stores the value; createWatcher hands it over when a watcher is next set up.
void VCloudSystem::setWatchReportInterval(int ms)
{
    m_watchReportInterval = ms;
}

// Looks in the user's own storage first, then in the company storages, and the first hit wins. The
// path must match the map key exactly.
VCloudItem* VCloudSystem::itemAtPath(const QString& path) const
{
    if (m_storage) {
        if (VCloudItem* item = m_storage->pathMap().value(path))
            return item;
    }
    for (VCloudStorage* company : m_companyStorages) {
        if (VCloudItem* item = company ? company->pathMap().value(path) : nullptr)
            return item;
    }
    return nullptr;
}

// A new file on disk is not uploaded by itself. Only a path that already belongs to a cloud file
// goes on, as a modification. Hidden, linked, unreadable and temporary files are dropped before
// that.
void VCloudSystem::onFileAdded(QString absPath)
{
    const QFileInfo info(absPath);
    if (info.isHidden() || info.isSymLink() || !info.isReadable() ||
        info.suffix().compare(QLatin1String("tmp"), Qt::CaseInsensitive) == 0 ||
        info.fileName().endsWith(QLatin1String(".~vcc"), Qt::CaseInsensitive))
        return;
    if (qobject_cast<VCloudFile*>(itemAtPath(absPath)))
        onFileModified(absPath);
}

// Decides whether a change on disk came from the user. Downloads in progress and writes announced
// by a flag are filtered out, and what remains is hashed to see whether the content differs.
void VCloudSystem::onFileModified(QString absPath)
{
    if (QFileInfo(absPath).isDir())
        return;
    auto* file = qobject_cast<VCloudFile*>(itemAtPath(absPath));
    VCloudFolder* parent = file ? file->parentFolder() : nullptr;
    if (!parent || parent->isDeleteFolder()) {
        qDebug() << "VCloudSystem::onFileModified"
                 << "路径对应的文件找不到" << absPath;
        return;
    }
    if (file->itemStatus() == 1 || file->itemStatus() == 7) {
        file->setFileStatusOff(3);
        qDebug() << "VCloudSystem::onFileModified" << absPath
                 << "这个文件正在下载中或已暂停.......";
        return;
    }
    // The program's own writes are reported once and swallowed.
    if (file->hasFileStatus(3) || file->hasFileStatus(4)) {
        file->setFileStatusOff(3);
        file->setFileStatusOff(4);
        // The flag alone is not enough: the user may have saved right after the download. If date
        // or size differ from the stamp, the report counts as a user change and goes on to
        // hashing.
        if (isAsDownloaded(absPath))
            return;
    } else if (file->hasFileStatus(5)) {
        file->setFileStatusOff(5);
        return;
    }
    // The digest handler reads size and date through the link file, so it has to point to the
    // cache path first.
    file->setLinkFile(absPath);
    emit calHashOnFileModified(file);
}

// Compares the file with the date and size noted for it, and uses each stamp once. With a noted
// size of 20 and a file of 25 bytes the answer is false. A path without a stamp counts as
// unchanged.
bool VCloudSystem::isAsDownloaded(const QString& path)
{
    const auto it = m_downloadedStamps.find(path);
    if (it == m_downloadedStamps.end())
        return true;
    const QFileInfo info(path);
    const bool same = info.isFile() && info.lastModified().toMSecsSinceEpoch() == it->first &&
                      info.size() == it->second;
    // Erasing invalidates the iterator, so the comparison is finished before this.
    m_downloadedStamps.erase(it);
    return same;
}

void VCloudSystem::onFileRemoved(QString absPath)
{
    // Local deletions do not touch the cloud.
    Q_UNUSED(absPath)
}

void VCloudSystem::onFileRenamed(QString newPath, QString relativeOldPath)
{
    Q_UNUSED(relativeOldPath)
    VCloudItem* item = itemAtPath(newPath);
    if (!item) {
        qDebug() << "VCloudSystem::onFileRenamed"
                 << "对应的对象找不到,path:" << newPath;
        return;
    }
    // The program sets flag 2 for its own renames, and the report that follows uses it up.
    if (item->hasFileStatus(2)) {
        qDebug() << "VCloudSystem::onFileRenamed"
                 << " 这个文件被程序重命名了";
        item->setFileStatusOff(2);
        return;
    }
    // Many editors save to a temporary file and rename it to the real name, so a rename onto a
    // known path is handled like a change of that file.
    onFileAdded(newPath);
}

// Chooses between updating the entry, reporting a conflict and fetching the server's version.
// Local edits win over a download: a file in state 3 at version 4 becomes a conflict, state 5,
// when the server has version 5, and is left alone when the server has version 4.
void VCloudSystem::onRefreshLocalFile(VCloudFile* file, QJsonObject json)
{
    if (!file || !file->isCached() || json.isEmpty())
        return;
    const int serverVersion = json.value(QLatin1String("VersionNo")).toInt();
    const QByteArray serverHash = json.value(QLatin1String("FileHash")).toString().toLatin1();
    if (file->versionNo() >= serverVersion && file->hash() == serverHash) {
        file->fillInfo(json);
        return;
    }
    if (file->localState() == 5)
        return;
    if (file->localState() == 3) {
        if (file->versionNo() < serverVersion) {
            file->setLocalState(5);
            onErrorOccurred(-1, QStringLiteral("从服务器更新的文件与本地文件有冲突，请检查。"),
                            QString());
        }
        return;
    }
    VCloudFolder* parent = file->parentFolder();
    // No local edits are at stake here, so the download path begins, with a digest of the local
    // file first.
    emit calHashBeforeDownload(file, parent ? parent->getLocalPath() : QString(), false, false);
}

// Appends the cache folder name unless the path already ends in it as a whole component. With X as
// that name, /data gives /data/X, /data/X stays as it is, and /data/MyX gives /data/MyX/X. The
// size test comes first so that the separator is not looked up before the start of the string.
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

// Stops the watcher before the root changes and starts it after the path map is rebuilt, because
// reports are matched against that map. Needs a non-null m_storage.
void VCloudSystem::useCacheRoot(const QString& root, bool watching)
{
    stopWatcher();
    m_storage->setCacheRoot(root);
    m_storage->rebuildPathMap();
    if (m_flows)
        m_flows->saveStorageItem(m_storage);
    if (watching)
        startFolderWatching();
}

void VCloudSystem::reportCacheRootError(const QString& text)
{
    qDebug() << "VCloudSystem::setCacheRoot" << text;
    onErrorOccurred(-1, text, QString());
}

// Moves the cache: checks, copies, verifies, deletes the old account folder, then switches. A
// false return before the switch leaves the old root in use. Choosing the current root again also
// returns false, without a message.
bool VCloudSystem::setCacheRoot(QString path)
{
    const QString newRoot = getCacheRootPath(path);
    if (!m_storage || newRoot.isEmpty())
        return false;
    const QString current = cacheRoot();
    if (QDir::cleanPath(newRoot) == QDir::cleanPath(current))
        return false;
    // Noted now, since the watcher is stopped before useCacheRoot has to know whether to restart
    // it.
    const bool watching = m_watcher;
    if (current.isEmpty() || !QFileInfo::exists(current)) {
        useCacheRoot(newRoot, watching);
        return true;
    }
    if (!QFileInfo(current).isReadable()) {
        reportCacheRootError(current + QStringLiteral(" 无权读取 "));
        return false;
    }
    // The cache folder is made first: a new place always lacks it.
    const QFileInfo target(newRoot);
    if ((!target.exists() && !QDir().mkpath(newRoot)) || !QFileInfo(newRoot).isDir() ||
        !QFileInfo(newRoot).isWritable()) {
        reportCacheRootError(newRoot + QStringLiteral(" 无权写入 "));
        return false;
    }
    // Without a signed-in cloud user nothing of a user is cached: only the root changes.
    const QString account = m_storage->userAccount();
    if (!account.isEmpty()) {
        // The account names the one folder that is copied and then deleted.
        const QString from = VSafePath::resolve(current, account);
        const QString to = VSafePath::resolve(newRoot, account);
        if (from.isEmpty() || to.isEmpty()) {
            reportCacheRootError(
                QStringLiteral("移动目录出错!请检查目录或文件是否被打开,请关闭后重试"));
            return false;
        }
        // Measures the whole current root, not just the account folder that is copied, so the
        // demand for free space may be higher than the copy needs.
        const quint64 used = quint64(VUtils::getFolderSize(current));
        const quint64 free = VUtils::getDiskFreeSpace(newRoot);
        if (free < used) {
            reportCacheRootError(QStringLiteral("当前目录占用:") + mebibytes(used) +
                                 QStringLiteral("MB,转移的目录所在的驱动器剩余:") +
                                 mebibytes(free) + QStringLiteral("MB"));
            return false;
        }
        if (QFileInfo(from).isDir()) {
            if (!VUtils::copyFolder(from, to, true) || !copiedAll(from, to)) {
                qDebug() << "VCloudSystem::setCacheRoot"
                         << "copy failed";
                onErrorOccurred(
                    -1, QStringLiteral("移动目录出错!请检查目录或文件是否被打开,请关闭后重试"),
                    QString());
                return false;
            }
            // The watcher stops before the deletion, so it does not watch a tree that is being
            // removed. The old folder goes only after the copy has been checked.
            stopWatcher();
            VUtils::removeFolder(from);
        }
    }
    useCacheRoot(newRoot, watching);
    qDebug() << "VCloudSystem::setCacheRoot" << QStringLiteral("根目录缓存已移动到:") + newRoot;
    return true;
}
