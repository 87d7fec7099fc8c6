// VCloudSystem: downloads of files and folders, and their results.
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include "VCalHash.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCloudSystem.h"
#include "VDeleteFileFlow.h"
#include "VDownloadManager.h"
#include "VFileOps.h"
#include "VGetChildAllFlow.h"
#include "VGetFileSharePathByGroupIdFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"
#include "VIconProvider.h"
#include "VPrepareDownloadFileListFlow.h"
#include "VPrepareUploadFileListFlow.h"
#include "VRefreshFolderFlow.h"
#include "VSafePath.h"
#include "VTolvaneAgent.h"
#include "VUpdateFilePreviewFlow.h"
#include "VUtils.h"
#include "VWatcher.h"

namespace {

// Stands in when a file has no usable folder: a download-only file without a local directory, or a
// file whose parent is missing or deleted.
QString fallbackDir()
{
    return QDir::homePath() + QStringLiteral("/.tolvane/.cache");
}

// A missing parent counts as deleted, so after a false answer the caller may use parentFolder()
// without a null test.
bool inDeletedFolder(VCloudFile* file)
{
    VCloudFolder* parent = file->parentFolder();
    return !parent || parent->isDeleteFolder();
}

}  // namespace

// m_flows, m_downloadManager and m_hashScheduler must exist before this runs. A retry asked for by
// the transfer manager enters through downloadFile and so passes the same checks as a first
// request.
void VCloudSystem::connectDownloads()
{
    connect(m_flows->getPrepareDownloadFileListFlow(),
            &VPrepareDownloadFileListFlow::prepareDownloadFileListError, this,
            &VCloudSystem::onPrepareDownloadFileListError);
    connect(m_downloadManager, &VDownloadManager::downloadError, this,
            &VCloudSystem::onDownloadError);
    connect(m_downloadManager, &VDownloadManager::downloadFinished, this,
            &VCloudSystem::onDownloadFinished);
    connect(m_downloadManager, &VDownloadManager::reDownloadFile, this,
            &VCloudSystem::downloadFile);
    connect(m_hashScheduler, &VCalHash::calHashBeforeDownloadFile, this,
            &VCloudSystem::onCalHashBeforeDownloadFile);
    connect(m_hashScheduler, &VCalHash::calHashBeforeDownloadCanceled, this,
            [this](VCloudFile* file) {
                // A stopped hash starts no download; a folder download counts the file as done.
                if (!file)
                    return;
                file->setItemStatus(0);
                if (VCloudFolder* parent = file->parentFolder()) {
                    if (VCloudFolder* root = parent->downloadRootFolder())
                        onFolderFileDone(root);
                }
            });
    // The second half of downloadFolder: the folder's files are started once its listing has
    // succeeded.
    connect(m_flows->getChildAllFlow(), &VGetChildAllFlow::getChildAllSuccess, this,
            &VCloudSystem::beginDownloadFolder);
    connect(m_flows->getRefreshFolderFlow(), &VRefreshFolderFlow::refreshLocalFile, this,
            &VCloudSystem::onRefreshLocalFile);
}

// Looks at single characters and the last one: "a.txt" passes, "a:b" and "a." are refused.
bool VCloudSystem::isValidFileName(const QString& name)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : name) {
        if (refused.contains(c))
            return false;
    }
    return !name.endsWith(QLatin1Char('.'));
}

// A download-only file goes to its own local directory unless a storage id was set for the
// download; other files go to their folder's local path. The result can be empty when the folder
// has no local path, so callers test it.
QString VCloudSystem::downloadDir(VCloudFile* file) const
{
    if (file->storageIdForDownload().isEmpty() && file->isForDownload())
        return file->localDir().isEmpty() ? fallbackDir() : file->localDir();
    return inDeletedFolder(file) ? fallbackDir() : file->parentFolder()->getLocalPath();
}

void VCloudSystem::downloadFile(VCloudFile* file, bool needOpen, bool forceUpdate,
                                QString storageIdForDownload)
{
    startFileDownload(file, needOpen, forceUpdate, storageIdForDownload);
}

// Takes one of three ways: resume a partial file, hash an existing file first, or create the file
// and prepare a fresh download. True means that a later signal reports the end, so a folder
// download keeps its count for this file; on false downloadFolderFiles gives the count back
// itself.
bool VCloudSystem::startFileDownload(VCloudFile* file, bool needOpen, bool forceUpdate,
                                     const QString& storageIdForDownload)
{
    if (!file)
        return false;
    // Set before downloadDir is called, since that method chooses the directory by this id.
    if (!storageIdForDownload.isEmpty())
        file->setStorageIdForDownload(storageIdForDownload);
    if (file->localState() == 1 || file->localState() == 2) {
        if (needOpen)
            file->emitOpenFile();
        return false;
    }
    // Keeps a second request for the same file from starting a second transfer.
    if (file->itemStatus() == 1 || file->itemStatus() == 5) {
        qDebug() << "VCloudSystem::downloadFile" << file->name() << ",正在下载";
        return false;
    }
    // The name becomes the last element of the local path, so it is checked before a path is
    // built: a slash or backslash in it would point into another directory.
    if (!isValidFileName(file->name())) {
        onErrorOccurred(2067,
                        QStringLiteral("文件名不能包含这些字符:\\/:*?") + QLatin1Char('"') +
                            QStringLiteral("<>|，且不能以.为结尾"),
                        QString());
        return false;
    }
    const QString dir = downloadDir(file);
    if (dir.isEmpty()) {
        // A folder whose name would leave the tree has no local path.
        onErrorOccurred(
            -1, QStringLiteral("无法创建本地目录,下载文件无法执行,请检查目录:") + file->name(),
            QString());
        return false;
    }
    const QString path = dir + QLatin1Char('/') + file->name();
    // The companion of a partial download lies beside the target: "a.pdf" has "a.pdf.~vcc". Its
    // presence next to the target is what selects resuming.
    const QString resume = path + QStringLiteral(".~vcc");
    VPrepareDownloadFileListFlow* prepare = m_flows->getPrepareDownloadFileListFlow();
    // An existing file with its companion resumes without hashing. Without one it is hashed, and
    // the preparation follows in onCalHashBeforeDownloadFile. The exception is a file in local
    // state 3 or 5 with needOpen set and forceUpdate unset: it is just opened, and false is
    // returned because no transfer runs.
    if (QFileInfo::exists(path)) {
        if (QFileInfo::exists(resume)) {
            prepare->execute(m_storage, file, dir, true, QString(), needOpen, forceUpdate);
        } else if (forceUpdate || (file->localState() != 3 && file->localState() != 5) ||
                   !needOpen) {
            emit calHashBeforeDownload(file, dir, needOpen, forceUpdate);
        } else {
            file->emitOpenFile();
            return false;
        }
        return true;
    }
    // A companion without its target has nothing to continue. Left in place, it would sit beside
    // the file created below and make the next call take the resume branch.
    if (QDir(dir).exists()) {
        if (QFileInfo::exists(resume))
            QFile::remove(resume);
    } else {
        const bool made = QDir().mkpath(dir);
        emit awake();
        if (!made) {
            const QString text =
                QStringLiteral("无法创建本地目录,下载文件无法执行,请检查目录:") + dir;
            // Reported twice on purpose of reach: through the file's own signal for those who
            // follow this file, and through onErrorOccurred for the general error report.
            file->emitdownloadError(-1, text);
            onErrorOccurred(-1, text, QString());
            qDebug() << "VCloudSystem::downloadFile" << text;
            return false;
        }
    }
    // Comes before the preparation, so no request goes out for a file that cannot be created
    // locally.
    if (!createFileOnDisk(path, file))
        return false;
    prepare->execute(m_storage, file, dir, false, QString(), needOpen, forceUpdate);
    return true;
}

// Continues the hashing branch of startFileDownload. The hash fills the argument that the direct
// calls leave empty, and localPath stands where they pass the target directory.
void VCloudSystem::onCalHashBeforeDownloadFile(VCloudFile* file, QByteArray hash, QString localPath,
                                               bool needOpen, bool forceUpdate)
{
    m_flows->getPrepareDownloadFileListFlow()->execute(
        m_storage, file, localPath, false, QString::fromLatin1(hash), needOpen, forceUpdate);
}

// Marks the folder before its children and hands the same root down. A sub-folder that already
// belongs to another download keeps its root, and its subtree is left out: if B inside A is being
// downloaded by itself, starting A does not take B over.
void VCloudSystem::markFolderDownloading(VCloudFolder* folder, VCloudFolder* root)
{
    folder->setItemStatus(1);
    folder->setDownloadRootFolder(root);
    // Folders this download marked before its listing are visited again: the listing may
    // have given them new sub-folders.
    for (VCloudFolder* child : folder->folderList()) {
        VCloudFolder* owner = child->downloadRootFolder();
        if ((!owner || owner == root) && !child->isDeleteFolder())
            markFolderDownloading(child, root);
    }
}

// Undoes the marks of one download, leaving sub-folders of other roots alone. The root comes as a
// parameter because the folder's own pointer is cleared before its children are compared. Once the
// root's pointer is null, onFolderFileDone ignores late reports.
void VCloudSystem::resetFolderDownload(VCloudFolder* folder, VCloudFolder* root)
{
    folder->setItemStatus(0);
    folder->setDownloadRootFolder(nullptr);
    folder->resetDownloadBytesRecved();
    folder->resetDownloadTotalFileSize();
    for (VCloudFolder* child : folder->folderList()) {
        if (child->downloadRootFolder() == root)
            resetFolderDownload(child, root);
    }
}

// Marks the tree before asking for the listing, so a second call during the wait is turned away by
// the test above. The files are started later, in beginDownloadFolder.
void VCloudSystem::downloadFolder(VCloudFolder* folder)
{
    // A status 1 without a download root is a stale mark (a saved tree): no download runs.
    if (!folder || (folder->itemStatus() == 1 && folder->downloadRootFolder()))
        return;
    markFolderDownloading(folder, folder);
    m_flows->getChildAllFlow()->execute(folder);
}

// The marks go first, so the folder can be downloaded again as soon as the error is reported.
// Callers return right after this.
void VCloudSystem::failFolderDownload(VCloudFolder* folder, const QString& text)
{
    resetFolderDownload(folder, folder);
    qDebug() << "VCloudSystem::beginDownloadFolder" << text;
    onErrorOccurred(-1, text, QString());
}

// Counts files in any state, also those downloadFolderFiles will skip. A result above zero
// therefore does not promise that a transfer starts.
qint64 VCloudSystem::countFilesInTree(VCloudFolder* folder)
{
    qint64 count = folder->fileList().size();
    for (VCloudFolder* child : folder->folderList())
        count += countFilesInTree(child);
    return count;
}

// Leaves out the folder itself, which beginDownloadFolder creates beforehand. A child with a
// refused name has an empty path and counts as missing, so the result can stay above zero after
// createLocalFolders has succeeded.
int VCloudSystem::countMissingLocalFolders(VCloudFolder* folder)
{
    int count = 0;
    for (VCloudFolder* child : folder->folderList()) {
        if (!QFileInfo(child->getLocalPath()).isDir())
            ++count;
        count += countMissingLocalFolders(child);
    }
    return count;
}

// Works from the top down and stops at the first directory that cannot be made; those made before
// it stay on disk. Running it over a partly existing tree is fine, because mkpath also succeeds
// for a directory that is already there.
bool VCloudSystem::createLocalFolders(VCloudFolder* folder)
{
    for (VCloudFolder* child : folder->folderList()) {
        const QString path = child->getLocalPath();
        if (path.isEmpty()) {
            // A name that would leave the tree: the folder and what it holds are skipped.
            qDebug() << "VCloudSystem::createLocalFolders"
                     << "refused folder name" << child->name();
            continue;
        }
        const bool made = QDir().mkpath(path);
        qDebug() << "创建目录 :" << made << ":" << path;
        if (!made || !createLocalFolders(child))
            return false;
    }
    return true;
}

// Does its checks from cheap to costly in effect: cache root, target folder, access rights and
// free space come before any sub-folder is made or file started. A failure at any of these steps
// clears the marks, so the folder does not stay shown as downloading.
void VCloudSystem::beginDownloadFolder(VCloudFolder* folder)
{
    if (!folder || folder->isDeleteFolder())
        return;
    // A count left from an earlier run would keep onFolderFileDone from reaching zero, and the
    // folder would not finish.
    folder->resetDownloadFileCount();
    markFolderDownloading(folder, folder);
    const QString root = cacheRoot();
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root)) {
        failFolderDownload(folder, QStringLiteral("无法创建目录:") + root);
        return;
    }
    const QString local = folder->getLocalPath();
    // An empty path means a refused folder name, and is tested before the path is used on disk.
    if (local.isEmpty() || (!QFileInfo(local).isDir() && !QDir().mkpath(local))) {
        failFolderDownload(folder, QStringLiteral("无法创建下载目录:") + local);
        return;
    }
    if (!VFileOps::isWritable(local)) {
        failFolderDownload(folder, local + QStringLiteral("当前目录无法写入!"));
        return;
    }
    if (!VFileOps::isReadable(local)) {
        failFolderDownload(folder, local + QStringLiteral("当前目录无法读取"));
        return;
    }
    // Free space is measured at the cache root. A need equal to the free space still passes; just
    // a larger one is refused.
    const quint64 free = VUtils::getDiskFreeSpace(root);
    const quint64 need = getCloudFolderSize(folder);
    if (need > free) {
        failFolderDownload(folder, QStringLiteral("当前驱动器剩余:") + mebibytes(free) +
                                       QStringLiteral("MB,所下载的目录共:") + mebibytes(need) +
                                       QStringLiteral("MB"));
        return;
    }
    // Skips the creation walk when the whole tree is there. The signal awake follows a creation
    // attempt whether it succeeded or not, and on failure it goes out before the error report.
    if (countMissingLocalFolders(folder) != 0) {
        if (!createLocalFolders(folder)) {
            resetFolderDownload(folder, folder);
            emit awake();
            onErrorOccurred(-1, QStringLiteral("建立目录失败,系统INode节点已耗尽"), QString());
            return;
        }
        emit awake();
    }
    if (countFilesInTree(folder) != 0) {
        // One count held while the files start, so an early end cannot finish the folder.
        folder->increaseDownloadFileCount();
        downloadFolderFiles(folder, folder);
        // Gives the held count back. With two files of which the first starts nothing, the count
        // runs 1 (held), 2, 1, 2 and here 1; the second file's result brings it to 0 and finishes
        // the folder. If no file started, it reaches 0 here and the folder finishes at once.
        onFolderFileDone(folder);
        return;
    }
    // A tree without files has nothing to wait for once its directories exist.
    finishFolderDownload(folder);
}

// The file count of the whole download is kept at the root, while the byte totals are kept at the
// folder that holds the files.
void VCloudSystem::downloadFolderFiles(VCloudFolder* folder, VCloudFolder* root)
{
    if (!folder || folder->isDeleteFolder() || folder->getLocalPath().isEmpty())
        return;
    bool started = false;
    // The loop walks its own copy of the list, since starting a file emits signals whose slots may
    // change the folder's list.
    const QList<VCloudFile*> files = folder->fileList();
    for (VCloudFile* file : files) {
        if (file->localState() == 1 || file->localState() == 2)
            continue;
        // Statuses 0, 3 and 7 are those onDownloadError leaves behind, so files that failed in an
        // earlier run are tried again. A file in another status is passed over and not counted.
        const int status = file->itemStatus();
        if (status != 0 && status != 3 && status != 7)
            continue;
        folder->addDownloadTotalFileSize(qulonglong(file->size()));
        // Counted before the start, so an end reported while startFileDownload is still running
        // finds the file in the count.
        root->increaseDownloadFileCount();
        started = true;
        // A file that started nothing is done at once; the held count keeps the folder open.
        if (!startFileDownload(file, false, false, QString()))
            root->reduceDownloadFileCount();
    }
    // Sent once per folder when at least one of its files was tried, even if that file then
    // started nothing.
    if (started)
        folder->emitStartDownload();
    const QList<VCloudFolder*> children = folder->folderList();
    for (VCloudFolder* child : children) {
        // Follows the marks of markFolderDownloading, so sub-folders owned by another download are
        // not started twice.
        if (!child->isDeleteFolder() && child->downloadRootFolder() == root)
            downloadFolderFiles(child, root);
    }
}

// The VCloudDownloadHost entry to the count that this class's own handlers use.
void VCloudSystem::folderFileDone(VCloudFolder* root)
{
    onFolderFileDone(root);
}

// Called once for each counted file that ends, be it finished, failed, refused in preparation or
// stopped while hashing. A missing call leaves the folder downloading; an extra one could finish
// it too early.
void VCloudSystem::onFolderFileDone(VCloudFolder* root)
{
    // A report after the folder download has ended changes nothing.
    if (!root || root->downloadRootFolder() != root)
        return;
    root->reduceDownloadFileCount();
    // A root deleted meanwhile is not finished, even at zero: no signals are sent and no copy is
    // started for it.
    if (root->downloadFileCount() > 0 || root->isDeleteFolder())
        return;
    finishFolderDownload(root);
}

// Clears the marks before the signals go out, so a slot that asks for the same folder again is not
// turned away by downloadFolder.
void VCloudSystem::finishFolderDownload(VCloudFolder* folder)
{
    resetFolderDownload(folder, folder);
    const QString path = folder->getLocalPath();
    emit folder->downloadFolderFinished(path);
    const QString link = folder->linkFile();
    const QString linkAbs = QFileInfo(link).absoluteFilePath();
    // Copies just when the link leads elsewhere. For the path /c/A, a link of /c or /c/A needs no
    // copy and the folder is done at once; a link of /d starts a copy from /c/A, and
    // copyFolderDone is not sent from here.
    if (!link.isEmpty() && QFileInfo(path).absolutePath() != linkAbs && path != linkAbs) {
        emit startCopyFolder(path, link, folder->id());
        return;
    }
    folder->setLinkFile(path);
    emit folder->copyFolderDone(path);
}

// Changes no state itself; the file's status stays as it is until a result handler sets it.
void VCloudSystem::cancelDownload(QString fileId, bool isDelete)
{
    emit cancelDownloadByFileId(fileId, isDelete);
}

void VCloudSystem::stopDownload(QString fileId)
{
    emit stopDownloadByFileId(fileId);
}

// Option 1 downloads again with forceUpdate, option 3 keeps the local copy under a "local backup"
// postfix, and other values do nothing.
void VCloudSystem::dealDownloadConflict(VCloudFile* file, int option)
{
    if (!file)
        return;
    if (option == 1)
        downloadFile(file, false, true, QString());
    else if (option == 3)
        copyFileTo(file, QStringLiteral("_本地备份"));
}

// Takes names as {"Size":2,"Rows":["a.txt","b"]} and answers in compact JSON with the number of
// files and folders of these names in targetPath. Unreadable JSON yields no names and so both
// counts at 0.
QString VCloudSystem::hasSameFileNameOnLocal(QString targetPath, QString json)
{
    const QJsonObject request = QJsonDocument::fromJson(json.toUtf8()).object();
    const QJsonArray rows = request.value(QLatin1String("Rows")).toArray();
    // Bounds the loop by the real array: a Size of 5 with two rows reads two, and a missing Size
    // reads none.
    const int size = qMin(request.value(QLatin1String("Size")).toInt(), rows.size());
    QStringList filters;
    for (int i = 0; i < size; ++i)
        filters << rows.at(i).toString();
    QJsonObject answer{{QStringLiteral("ConflictFileCount"), 0},
                       {QStringLiteral("ConflictFolderCount"), 0}};
    // An empty filter list would match every entry of the directory, so without names the listing
    // is skipped.
    if (!filters.isEmpty()) {
        // Names on this disk differ by letter case.
        QDir dir(targetPath);
        const QStringList files = dir.entryList(
            filters, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive);
        const QStringList folders = dir.entryList(
            filters, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive);
        answer.insert(QStringLiteral("ConflictFileCount"), files.size());
        answer.insert(QStringLiteral("ConflictFolderCount"), folders.size());
        // A folder is named before a file; without a conflict the key is absent from the answer.
        if (!folders.isEmpty())
            answer.insert(QStringLiteral("FirstConflictItemName"), folders.first());
        else if (!files.isEmpty())
            answer.insert(QStringLiteral("FirstConflictItemName"), files.first());
    }
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

// Makes a file that lies outside the folder tree and exists for one download. It has this object
// as parent, but the download handlers normally delete it earlier, when its download ends. A
// company file is ready on return; for others the server is first asked for the share path. Null
// is returned, with an error reported, when the data does not suffice.
VCloudFile* VCloudSystem::newCloudFile4Download(QString fileId, QString storageId, QString fileName,
                                                qlonglong fileSize, int rootType,
                                                QByteArray hashCode, int peerType,
                                                QString userIdOrGroupId, QString projectId,
                                                QString createPersonId, bool isCompanyFile)
{
    VCloudStorage* storage = m_storage;
    if (isCompanyFile) {
        // For a company file, projectId carries the key of the company storage.
        storage = m_companyStorages.value(projectId);
        if (!storage) {
            onErrorOccurred(-1, QStringLiteral("下载出错"),
                            QStringLiteral("公司资料管理信息缺失,请刷新后重试"));
            return nullptr;
        }
    }
    if (fileId.isEmpty() || storageId.isEmpty() || !storage) {
        onErrorOccurred(-1, QStringLiteral("下载出错"),
                        QStringLiteral("文件信息或元信息加载失败,请刷新后重试"));
        return nullptr;
    }
    // Every account names a folder of the target: each must be one plain name.
    const QString userAccount = storage->userAccount();
    const QString ownerAccount =
        m_agent ? (storage->storageType() == 2 ? m_agent->getCompanyAccount(projectId)
                                               : m_agent->getProjectAccount(projectId))
                : QString();
    const QString creatorAccount = m_agent ? m_agent->getAccount(createPersonId) : QString();
    QString dir =
        isCompanyFile ? QDir::homePath() + QStringLiteral("/.tolvane") : storage->cacheRoot();
    // Joins one element at a time so that each is checked alone, and stops at the first refused
    // one. With accounts u1, p1 and u2 a project file gets the levels u1, 项目文件, p1, u2 below the
    // cache root.
    for (const QString& element :
         {userAccount,
          QString(isCompanyFile ? QStringLiteral("公司文件") : QStringLiteral("项目文件")),
          ownerAccount, creatorAccount}) {
        dir = VSafePath::resolve(dir, element);
        if (dir.isEmpty()) {
            qDebug() << "VCloudSystem::newCloudFile4Download"
                     << "refused account" << element;
            onErrorOccurred(-1, QStringLiteral("下载出错"),
                            QStringLiteral("文件信息或元信息加载失败,请刷新后重试"));
            return nullptr;
        }
    }
    auto* file = new VCloudFile(
        storageId, fileName.isEmpty() ? QStringLiteral("未命名的文件") : fileName, this);
    // This flag makes downloadDir use the file's own directory and makes the result handlers
    // delete the file at the end.
    file->setIsForDownload(true);
    file->setId(fileId);
    file->setLinkState(0);
    file->setLocalState(0);
    file->setItemStatus(0);
    file->setRecordState(0);
    // Read from the stored name, which may be the placeholder; "a.tar.gz" gives "gz", a name
    // without a dot gives an empty text.
    file->setExt(QFileInfo(file->name()).suffix());
    file->setSize(fileSize);
    file->setRootType(rootType);
    file->setHash(hashCode);
    if (isCompanyFile) {
        // A failure is just logged here, because startFileDownload tries to make a missing
        // directory again and reports it then.
        if (!QDir().mkpath(dir))
            qDebug() << "VCloudSystem::newCloudFile4Download"
                     << "mkpath failed" << dir;
        file->setLocalDir(dir);
        return file;
    }
    // Peer type 1 asks by user and adds that user's groups in the project; other values ask by
    // group. The directory travels with the request instead of being set on the file here.
    if (peerType == 1) {
        const QString groups =
            m_agent ? m_agent->getProjectGroupIds(projectId, userIdOrGroupId) : QString();
        m_flows->getFileSharePathByUserIdFlow()->execute(storageId, fileId, userIdOrGroupId, groups,
                                                         file, dir);
    } else {
        m_flows->getFileSharePathByGroupIdFlow()->execute(storageId, fileId, userIdOrGroupId, file,
                                                          dir);
    }
    return file;
}

// A refused preparation leads to no transfer, so the folder's count must be given back here.
void VCloudSystem::onPrepareDownloadFileListError(int code, QString error, QByteArray data,
                                                  VCloudFile* file)
{
    if (file) {
        if (VCloudFolder* parent = file->parentFolder()) {
            if (VCloudFolder* root = parent->downloadRootFolder())
                onFolderFileDone(root);
        }
        // Deletion is deferred to the event loop, so other slots of the same signal can still use
        // the pointer.
        if (file->isForDownload())
            file->deleteLater();
    }
    // Code 5 is kept from the user, but the count and the deletion above have been handled all the
    // same.
    if (code != 5)
        onErrorOccurred(code, error, QString::fromUtf8(data));
}

// Settles the folder count first, then a requested deletion, then files that are to vanish, and
// sets a status by code for the rest. The first two kinds return early, so the switch sees just
// files that stay in the tree.
void VCloudSystem::onDownloadError(int code, QString error, VCloudFile* file, bool isDelete)
{
    qDebug() << "VCloudSystem::onDownloadError" << QThread::currentThreadId() << "," << error;
    if (!file)
        return;
    // Cleared so that the next download chooses its directory afresh.
    file->setStorageIdForDownload(QString());
    if (!m_watcher)
        file->setFileStatusOff(5);
    VCloudFolder* parent = file->parentFolder();
    // Status 1 is the mark of a running folder download. The size that downloadFolderFiles added
    // is taken off before the count is given back, because the last count resets the totals.
    if (parent && parent->itemStatus() == 1) {
        parent->reduceDownloadTotalFileSize(qulonglong(file->size()));
        if (VCloudFolder* root = parent->downloadRootFolder())
            onFolderFileDone(root);
    }
    // The deletion needs the server. Offline, the file stays, its status is cleared and the
    // offline report is made.
    if (isDelete && parent && !parent->isDeleteFolder()) {
        if (m_online) {
            m_flows->getDeleteFileFlow()->execute(file, true);
        } else {
            file->setItemStatus(0);
            reportOffline();
        }
        return;
    }
    if (file->isForDownload() || file->isDeleteFlagSetted()) {
        qDebug() << "VCloudSystem::onDownloadError"
                 << "此文件仅仅用于下载,准备删除";
        if (code != 2082)
            file->emitdownloadError(code, error);
        if (file->isForDownload()) {
            file->deleteLater();
        } else {
            // Out of its folder and the storage first: they must not keep a freed file.
            file->setItemStatus(0);
            file->deleteSelf(true, true);
        }
        return;
    }
    // Codes 2082 and 2088 set a status without a report. Code 2089 also reloads the parent folder
    // from the server, and unknown codes end in status 7 with a report. The statuses set here, 0,
    // 3 and 7, all let a later folder download try the file again.
    switch (code) {
        case 2082:
            file->setItemStatus(0);
            break;
        case 2088:
            file->setItemStatus(7);
            break;
        case 2089:
            file->setItemStatus(0);
            file->emitdownloadError(code, error);
            if (parent && !parent->isDeleteFolder())
                refreshFolder(parent, true, false);
            onErrorOccurred(code, error, QString());
            break;
        case 2067:
            file->setItemStatus(3);
            file->emitdownloadError(code, error);
            onErrorOccurred(code, error, QString());
            break;
        default:
            file->setItemStatus(7);
            onErrorOccurred(code, error, QString());
            break;
    }
}

// Runs in a fixed order: settle the folder count, bring the bytes to a linked file, tell the
// listeners, then update the record and preview of files that stay in the tree.
void VCloudSystem::onDownloadFinished(VCloudFile* file, QString filepath, QJsonObject json,
                                      bool needOpen)
{
    if (!file)
        return;
    file->setLocalState(0);
    file->setStorageIdForDownload(QString());
    if (!m_watcher) {
        file->setFileStatusOff(3);
        file->setFileStatusOff(4);
    } else if (!file->isForDownload()) {
        // Notes the file's time and size as the download left them, so isAsDownloaded can tell the
        // watcher's report of this download from a later change by the user. A repeated download
        // replaces the entry.
        const QString path = file->getLocalPath();
        const QFileInfo written(path);
        m_downloadedStamps.insert(path,
                                  {written.lastModified().toMSecsSinceEpoch(), written.size()});
    }
    // Given back before the copy to the link, so a copy that fails does not hold the folder open.
    VCloudFolder* parent = file->parentFolder();
    if (parent && parent->itemStatus() == 1) {
        if (VCloudFolder* root = parent->downloadRootFolder())
            onFolderFileDone(root);
    }
    QString target = filepath;
    if (file->linkState() == 1 && !file->linkFile().isEmpty() && parent &&
        !parent->isDeleteFolder()) {
        target = file->linkFile();
        // The old target is removed first because QFile::copy does not overwrite an existing file.
        if (QFileInfo::exists(filepath) && filepath != target) {
            if (QFileInfo::exists(target) && !VFileOps::removeFile(target)) {
                // The user's copy stays as it was: the download did not reach it.
                const QString text =
                    QStringLiteral("本地文件已打开或被其他程序占用，请关闭后再下载。");
                onErrorOccurred(2067, text, QString());
                file->setItemStatus(3);
                file->emitdownloadError(2067, text);
                return;
            }
            if (!QFile::copy(filepath, target)) {
                const QString text = QStringLiteral("本地文件无法写入,请检查目录:") + target;
                onErrorOccurred(2067, text, QString());
                file->setItemStatus(3);
                file->emitdownloadError(2067, text);
                return;
            }
        }
    }
    file->emitdownloadFinished(target, needOpen);
    file->setItemStatus(0);
    // A download-only file ends here, without a saved record, icon or preview.
    if (file->isForDownload()) {
        file->deleteLater();
        return;
    }
    if (file->isDeleteFlagSetted()) {
        // Deleted on the server while its last bytes came.
        file->deleteSelf(true, true);
        return;
    }
    if (!parent || parent->isDeleteFolder())
        return;
    const QFileInfo info(target);
    // Executables show the icon taken from the file itself, which is possible just now that the
    // file is on disk.
    if (info.isFile() && info.isExecutable()) {
        const QPixmap icon = VIconProvider::getExecutableIcon(target, true);
        if (!icon.isNull())
            file->setIcon(QIcon(icon));
    }
    // The server's answer is taken over before saving, so the stored record is not the old one.
    file->updateInfo(json);
    m_flows->saveFileItem(file);
    const QString cached = file->filePreviewCachePath();
    // Runs for images that have no preview and no cached preview file. If no thumbnail can be
    // made, the preview is emptied and the flow is called with 0 in place of 1.
    if (file->isImageWithoutPreview() && (cached.isEmpty() || !QFileInfo::exists(cached))) {
        const QString thumb = m_flows->getPrepareUploadFileListFlow()->makeThumbnail(target);
        if (!thumb.isEmpty()) {
            m_flows->getUpdateFilePreviewFlow()->execute(file, 1, thumb);
        } else {
            file->setFilePreview(QString());
            m_flows->getUpdateFilePreviewFlow()->execute(file, 0, QString());
        }
    }
}

// Transfers waiting to reconnect count as running; before the manager exists the answer is 0.
int VCloudSystem::downloadingFileCount()
{
    return m_downloadManager
               ? m_downloadManager->downloadingCount() + m_downloadManager->reconnectingCount()
               : 0;
}

int VCloudSystem::downloadingFileCountByProjectId(QString projectId)
{
    return m_downloadManager ? m_downloadManager->downloadingCountByProjectId(projectId) +
                                   m_downloadManager->reconnectingCountByProjectId(projectId)
                             : 0;
}

// Gives the form {"Rows":[{"Name":"a.txt"}]}, with reconnecting files after the running ones and
// an empty array when there are none.
QJsonObject VCloudSystem::downloadingFileNames()
{
    QJsonArray rows;
    if (m_downloadManager) {
        for (const QString& name :
             m_downloadManager->downloadingFileNames() + m_downloadManager->reconnectingFileNames())
            rows.append(QJsonObject{{QStringLiteral("Name"), name}});
    }
    return QJsonObject{{QStringLiteral("Rows"), rows}};
}
