/*
 * Runs the cloud session: it opens the account's cache, loads the storage tree through the flows,
 * and joins the flows to the download, upload and copy managers, which work on threads of their
 * own. The first init makes the connections and later ones reuse them, so much of the rest relies
 * on init having run. setupStorage and tearDownStorage count the users of the file watcher, and a
 * quitting tear-down also stops transfers and saves the tree. Failures from the flows end in
 * onErrorOccurred, which decides whether and how they are shown.
 */
#include "VCloudSystem.h"
#include "VCopyChildToFlow.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "VActiveStorageFlow.h"
#include "VCalHash.h"
#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudHost.h"
#include "VCloudLocalDBService.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VCopyFolderManager.h"
#include "VDownloadManager.h"
#include "VGetChildAllFlow.h"
#include "VGetFolderShareInfoFlow.h"
#include "VLoadStorageFlow.h"
#include "VPrepareDownloadFileListFlow.h"
#include "VPrepareUploadFileListFlow.h"
#include "VRedaction.h"
#include "VSetFolderShareInfoFlow.h"
#include "VTransferGate.h"
#include "VUpdateFilePreviewFlow.h"
#include "VUploadManager.h"
#include "VUtils.h"
#include "VWatcher.h"

namespace {

}  // namespace

VCloudSystem::VCloudSystem(QObject* parent)
    : QObject(parent),
      m_watcherThread(this),
      m_downloadThread(this),
      m_uploadThread(this),
      m_copyFolderThread(this)
{
    // Queued signals copy their arguments, which Qt can do for these pointer types only once they
    // are registered.
    qRegisterMetaType<VCloudFile*>("VCloudFile*");
    qRegisterMetaType<VCloudFolder*>("VCloudFolder*");
    m_watcherThread.setObjectName(QStringLiteral("CloudWatcher"));
    m_downloadThread.setObjectName(QStringLiteral("CloudDownload"));
    m_uploadThread.setObjectName(QStringLiteral("CloudUpload"));
    m_copyFolderThread.setObjectName(QStringLiteral("CloudCopyFolder"));
    VCloudDownloadHost::setInstance(this);
    // The lookup captures this, so the destructor has to take it back. An unknown company id gives
    // null.
    VCloudStorage::setCompanyStorageLookup(
        [this](const QString& companyId) { return m_companyStorages.value(companyId); });
}

VCloudSystem::~VCloudSystem()
{
    m_setupCount = 0;
    shutdown();
    if (m_cloudSetuped) {
        VCloudFlow::destroyInstance();
        VCopyFolderManager::destroyInstance();
    }
    VCloudStorage::setCompanyStorageLookup(nullptr);
    if (VCloudDownloadHost::instance() == this)
        VCloudDownloadHost::setInstance(nullptr);
}

// Times in milliseconds. The watcher bound is also used by shutdown for the transfer and copy
// threads; the transfer bound covers waiting for running transfers to stop, and the save bound the
// last saving of the tree.
void VCloudSystem::setWaitBounds(int watcherMs, int transferMs, int saveMs)
{
    m_watcherWait = watcherMs;
    m_transferWait = transferMs;
    m_saveWait = saveMs;
}

// Returns true when the thread is not running at the end, including one that never started. quit
// only ends the event loop, so a slot still at work there must return first; after ms milliseconds
// the wait gives up and the thread goes on.
bool VCloudSystem::endThread(QThread& thread, int ms)
{
    if (!thread.isRunning())
        return true;
    thread.quit();
    if (thread.wait(static_cast<unsigned long>(ms)))
        return true;
    qDebug() << "VCloudSystem::endThread" << thread.objectName() << "did not end in" << ms << "ms";
    return false;
}

void VCloudSystem::shutdown()
{
    stopWatcher();
    // The managers go once their threads have ended; one still running is left to the process end.
    if (m_hashScheduler) {
        m_hashScheduler->stopAll();
        VCalHash::destroyInstance();
        m_hashScheduler = nullptr;
    }
    // The thread is ended before the manager is destroyed, and after a timeout the && leaves the
    // manager and its pointer as they are.
    if (m_downloadManager && endThread(m_downloadThread, m_watcherWait)) {
        VDownloadManager::destroyInstance();
        m_downloadManager = nullptr;
    }
    if (m_uploadManager && endThread(m_uploadThread, m_watcherWait)) {
        VUploadManager::destroyInstance();
        m_uploadManager = nullptr;
    }
    if (m_copyFolderManager && endThread(m_copyFolderThread, m_watcherWait)) {
        VCopyFolderManager::destroyInstance();
        m_copyFolderManager = nullptr;
    }
    // Covers threads without a manager and gives one that missed its first wait a second; with a
    // bound of 500 ms such a thread can hold shutdown for 1000 ms. A thread already ended returns
    // at once.
    endThread(m_downloadThread, m_watcherWait);
    endThread(m_uploadThread, m_watcherWait);
    endThread(m_copyFolderThread, m_watcherWait);
    // The cache's connections must not outlive the program's database teardown.
    if (m_cloudSetuped && m_localDBService)
        m_localDBService->close();
    if (m_flows)
        m_flows->endSaveThread();
}

void VCloudSystem::init(VCloudUser* user, VCloudStorage* storage, VCloudAPIService* apiService,
                        VCloudLocalDBService* localDBService, VTolvaneAgent* agent)
{
    // A set m_user means that the connections exist; making them twice would run each slot twice
    // per signal.
    if (m_user) {
        // A repeated sign-in: nothing is connected again.
        if (user && user != m_user &&
            (user->id() != m_user->id() || user->token() != m_user->token()))
            m_user->copyFrom(user);
        m_tornDown = false;
        // The cache keeps the account as its folder, beside the storage's settings and previews.
        openCache(m_user->account());
        // The sign-out ended the save thread with its cache connection.
        m_flows->startSaveThread();
        if (m_uploadManager)
            m_uploadManager->setServices(VUploadManager::Services::fromSettings());
        m_flows->getLoadStorageFlow()->execute(m_storage);
        return;
    }
    m_storage = storage;
    m_agent = agent;
    m_apiService = apiService;
    m_localDBService = localDBService;
    m_cloudSetuped = true;
    m_user = user;
    m_tornDown = false;
    openCache(user->account());
    m_flows = VCloudFlow::instance();
    m_flows->init(user, apiService, localDBService, agent);
    // The result slots are connected before the load starts, so an early answer is not missed.
    connectFlows();
    m_flows->getLoadStorageFlow()->execute(storage);
    connectTransfers();
}

// Opens the cache and reports at most one problem. A file set aside is reported first, whether or
// not the new cache opened; only without one does a failed open get its own message. Both use code
// -1, and the caller goes on either way.
void VCloudSystem::openCache(const QString& folder)
{
    if (!m_localDBService)
        return;
    const bool opened = m_localDBService->open(folder);
    const QString aside = m_localDBService->setAsidePath();
    if (!aside.isEmpty())
        onErrorOccurred(-1,
                        QStringLiteral("本地云盘缓存已损坏,已重新建立;原文件已保留为 %1")
                            .arg(QFileInfo(aside).fileName()),
                        QString());
    else if (!opened)
        onErrorOccurred(-1, QStringLiteral("本地云盘缓存无法打开,云盘将不使用本地缓存"), QString());
}

void VCloudSystem::connectFlows()
{
    VLoadStorageFlow* load = m_flows->getLoadStorageFlow();
    connect(load, &VLoadStorageFlow::loadStorageSuccess, this, &VCloudSystem::onLoadStorageSuccess);
    connect(load, &VLoadStorageFlow::loadStorageError, this, &VCloudSystem::onErrorOccurred);
    connect(m_flows->getSetFolderShareInfoFlow(), &VSetFolderShareInfoFlow::setFolderShareInfoError,
            this, &VCloudSystem::onErrorOccurred);
    connect(m_flows->getFolderShareInfoFlow(), &VGetFolderShareInfoFlow::getFolderShareInfoError,
            this, &VCloudSystem::onErrorOccurred);
    // This error also carries the folder, whose download state has to be reset, so it has a slot
    // of its own.
    connect(m_flows->getChildAllFlow(), &VGetChildAllFlow::getChildAllError, this,
            &VCloudSystem::onGetChildAllError);
    // Every refused paste says why.
    connect(m_flows->getCopyChildToFlow(), &VCopyChildToFlow::copyChildToError, this,
            [this](int code, QString error, QByteArray data) {
                onErrorOccurred(code, error, QString::fromUtf8(data));
            });
    connectQueryFlows();
}

// Runs once, from the first init. The managers are moved to their threads before those threads
// start, so the stop and cancel signals of this class, emitted from another thread, reach them as
// queued calls on their own.
void VCloudSystem::connectTransfers()
{
    m_downloadManager = VDownloadManager::instance();
    m_uploadManager = VUploadManager::instance();
    m_hashScheduler = VCalHash::instance();
    m_uploadManager->setServices(VUploadManager::Services::fromSettings());
    m_downloadManager->moveToThread(&m_downloadThread);
    m_uploadManager->moveToThread(&m_uploadThread);

    VPrepareUploadFileListFlow* prepareUpload = m_flows->getPrepareUploadFileListFlow();
    // The managers' entries copy the file on its own thread, then hand over to theirs.
    connect(prepareUpload, &VPrepareUploadFileListFlow::prepareUploadFileListSuccess,
            m_uploadManager, &VUploadManager::prepareUpload, Qt::DirectConnection);
    connect(prepareUpload, &VPrepareUploadFileListFlow::prepareUploadFileListError, this,
            [this](int code, QString error, QByteArray data) {
                onErrorOccurred(code, error, QString::fromUtf8(data));
            });
    connect(m_flows->getPrepareDownloadFileListFlow(),
            &VPrepareDownloadFileListFlow::prepareDownloadFileListSuccess, m_downloadManager,
            &VDownloadManager::prepareDownload, Qt::DirectConnection);
    VUpdateFilePreviewFlow* preview = m_flows->getUpdateFilePreviewFlow();
    connect(preview, &VUpdateFilePreviewFlow::updateFilePreviewSuccess, m_uploadManager,
            &VUploadManager::prepareUploadPreview, Qt::DirectConnection);
    connect(preview, &VUpdateFilePreviewFlow::updateFilePreviewError, this,
            [this](int code, QString error, QByteArray data) {
                onErrorOccurred(code, error, QString::fromUtf8(data));
            });
    // The managers are singletons that the destructor ends; no deleteLater on their threads' end.
    connect(this, &VCloudSystem::cancelDownloadByFileId, m_downloadManager,
            &VDownloadManager::cancelDownload);
    connect(this, &VCloudSystem::cancelUploadByFileId, m_uploadManager,
            &VUploadManager::cancelUpload);
    connect(this, &VCloudSystem::stopDownloadByFileId, m_downloadManager,
            &VDownloadManager::stopDownload);
    connect(this, &VCloudSystem::stopReConnectingByFolderDeleteFlag, m_downloadManager,
            &VDownloadManager::onStopReConnectingByFolderDeleteFlag);
    connect(this, &VCloudSystem::stopAllDownloadingByFolderDeleteFlag, m_downloadManager,
            &VDownloadManager::onStopAllDownloadingByFolderDeleteFlag);
    connect(this, &VCloudSystem::stopAllDownloading, m_downloadManager,
            &VDownloadManager::onStopAllDownloading);
    connect(this, &VCloudSystem::stopAllDownloadingByProjectId, m_downloadManager,
            &VDownloadManager::onStopAllDownloadingByProjectId);
    connect(this, &VCloudSystem::stopReConnecting, m_downloadManager,
            &VDownloadManager::onStopReConnecting);
    connect(this, &VCloudSystem::stopReConnectingByProjectId, m_downloadManager,
            &VDownloadManager::onStopReConnectingByProjectId);
    connect(this, &VCloudSystem::stopAllUploading, m_uploadManager,
            &VUploadManager::onStopAllUploading);
    connect(this, &VCloudSystem::stopAllUploadingByProjectId, m_uploadManager,
            &VUploadManager::onStopAllUploadingByProjectId);
    connect(this, &VCloudSystem::stopAllUploadingByFolderDeleteFlag, m_uploadManager,
            &VUploadManager::onStopAllUploadingByFolderDeleteFlag);
    connect(this, &VCloudSystem::calHash, m_hashScheduler, &VCalHash::calHash);
    connect(this, &VCloudSystem::calHashOnFileModified, m_hashScheduler,
            &VCalHash::calHashOnFileModified);
    connect(this, &VCloudSystem::calHashBeforeDownload, m_hashScheduler,
            &VCalHash::calBeforeDownloadFile);
    connect(this, &VCloudSystem::cancelUploadHashCoding, m_hashScheduler,
            &VCalHash::cancelUploadCalHash);
    // Each manager's thread starts with its first work; what is posted to a
    // manager before then waits in its queue.
    connect(m_flows->getPrepareDownloadFileListFlow(),
            &VPrepareDownloadFileListFlow::prepareDownloadFileListSuccess, this,
            [this] { startTransferThread(m_downloadThread, m_downloadManager); });
    // Qt calls slots in the order of connection, so the manager's direct slot above has run before
    // the thread is started here. A second start is a no-op, which lets uploads and previews share
    // this thread.
    connect(prepareUpload, &VPrepareUploadFileListFlow::prepareUploadFileListSuccess, this,
            [this] { startTransferThread(m_uploadThread, m_uploadManager); });
    connect(preview, &VUpdateFilePreviewFlow::updateFilePreviewSuccess, this,
            [this] { startTransferThread(m_uploadThread, m_uploadManager); });

    m_copyFolderManager = VCopyFolderManager::instance();
    m_copyFolderManager->moveToThread(&m_copyFolderThread);
    connect(this, &VCloudSystem::startCopyFolder, m_copyFolderManager,
            &VCopyFolderManager::beginCopyFodler);
    // Two slots hang on startCopyFolder: the first posts the work to the manager's queue and this
    // one starts the thread that empties it.
    connect(this, &VCloudSystem::startCopyFolder, this,
            [this] { startTransferThread(m_copyFolderThread, m_copyFolderManager); });
    connect(m_copyFolderManager, &VCopyFolderManager::copySuccess, this,
            &VCloudSystem::onCopyFolderSuccess);
    connect(m_copyFolderManager, &VCopyFolderManager::copyError, this,
            &VCloudSystem::onCopyFolderError);
    connectDownloads();
    connectUploads();
}

void VCloudSystem::onLoadStorageSuccess()
{
    // Set before the signal, so its receivers already see isLoadedStorage() as true. A tear-down
    // that is not a quit does nothing until this is set.
    m_storageLoaded = true;
    emit storageLoaded();
}

void VCloudSystem::onGetChildAllError(int code, QString error, QByteArray data,
                                      VCloudFolder* folder)
{
    // The folder and those below it can be downloaded again.
    if (folder)
        resetFolderDownload(folder, folder);
    onErrorOccurred(code, error, QString::fromUtf8(data));
}

void VCloudSystem::onCopyFolderSuccess(QString folderId)
{
    if (VCloudFolder* folder = getCloudFolder(folderId))
        emit folder->copyFolderDone(folder->linkFile());
}

void VCloudSystem::onCopyFolderError(QString folderId)
{
    VCloudFolder* folder = getCloudFolder(folderId);
    if (!folder)
        return;
    // A failed copy still ends with copyFolderDone: the folder's link falls back to its own cache
    // path, so whoever waits for the signal is not left hanging.
    const QString cachePath = folder->getLocalPath();
    folder->setLinkFile(cachePath);
    emit folder->copyFolderDone(cachePath);
}

// Whole MiB only: 1572864 bytes (1.5 MiB) shift down to 1 and give "1", and less than 1048576
// bytes gives "0". Six significant digits hold up to "999999"; 1000000 MiB comes out as "1e+06".
QString VCloudSystem::mebibytes(quint64 bytes)
{
    return QString::number(double(bytes >> 20), 'g', 6);
}

// True means offline and already reported, so a caller just returns.
bool VCloudSystem::reportOffline()
{
    if (m_online)
        return false;
    onErrorOccurred(2032, QStringLiteral("连接服务器失败,请您检查网络情况或稍候再试"),
                    QStringLiteral("网络异常"));
    return true;
}

void VCloudSystem::stopWatcher()
{
    if (m_watcher) {
        disconnect(this, nullptr, m_watcher, nullptr);
        VWatcher::destroyInstance();
        m_watcher = nullptr;
    }
    m_downloadedStamps.clear();
    endThread(m_watcherThread, m_watcherWait);
}

void VCloudSystem::setupStorage()
{
    // Only the first call makes the watcher; later ones count. Two set-ups and one tear-down leave
    // the count at 1 and the watcher running, and the second tear-down brings it to 0 and stops
    // it.
    if (m_setupCount != 0) {
        ++m_setupCount;
        return;
    }
    m_setupCount = 1;
    if (!createWatcher()) {
        // Back to 0, so that the next call tries again.
        m_setupCount = 0;
        return;
    }
    m_uploadCounter = 0;
    m_uploadCounter2 = 0;
    m_watcherThread.start(QThread::NormalPriority);
    emit startWatch(watchRoot());
}

// Does nothing without a manager, as after shutdown, or when the thread is already running, so it
// can be called for every piece of work.
void VCloudSystem::startTransferThread(QThread& thread, QObject* manager)
{
    if (manager && !thread.isRunning())
        thread.start(QThread::HighPriority);
}

// Asks everything to stop, then waits. Each gate is opened before its stop signal goes out, so
// that an answer coming at once still finds it open. The waits run one after the other: with a
// bound of 3000 ms and both threads stuck this takes about 6000 ms.
void VCloudSystem::stopTransfers()
{
    if (m_hashScheduler)
        m_hashScheduler->stopAll();
    emit stopReConnecting();
    VTransferGate::open(VTransferGate::UploadShutdown);
    emit stopAllUploading();
    VTransferGate::open(VTransferGate::DownloadShutdown);
    emit stopAllDownloading();
    // A manager whose thread never started has nothing to stop.
    const int downloadWait = m_downloadThread.isRunning() ? m_transferWait : 0;
    const int uploadWait = m_uploadThread.isRunning() ? m_transferWait : 0;
    if (!VTransferGate::waitAndClose(VTransferGate::DownloadShutdown, downloadWait) &&
        downloadWait > 0)
        qDebug() << "VCloudSystem::tearDownStorage"
                 << "downloads did not stop in" << m_transferWait << "ms";
    if (!VTransferGate::waitAndClose(VTransferGate::UploadShutdown, uploadWait) && uploadWait > 0)
        qDebug() << "VCloudSystem::tearDownStorage"
                 << "uploads did not stop in" << m_transferWait << "ms";
    m_uploadCounter = 0;
    m_uploadCounter2 = 0;
    clearUploads();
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
    // Growing the file to its full size at once makes a lack of space show before the transfer
    // starts, as far as the file system reports it.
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

// Can be called ahead of init, so that item lookups have a storage to search before sign-in.
void VCloudSystem::setStorage(VCloudStorage* storage)
{
    m_storage = storage;
}

void VCloudSystem::onLogout()
{
    // The next sign-in reloads the storage and reopens the cache.
    if (m_storage)
        m_storage->clear();
    // The next user never sees this user's company trees.
    for (VCloudStorage* company : qAsConst(m_companyStorages))
        company->deleteLater();
    // The map is emptied at once, while deleteLater keeps the objects until the event loop runs
    // again; lookups by company id give null from here on.
    m_companyStorages.clear();
    clearUploads();
    if (m_cloudSetuped && m_localDBService)
        m_localDBService->close();
    // The save thread holds a connection of its own.
    if (m_flows)
        m_flows->endSaveThread();
}
void VCloudSystem::onConnectServerState(bool isOnline)
{
    m_online = isOnline;
}
void VCloudSystem::abort()
{
    // What the abort ends (sign-out, network loss) is not the user's error.
    m_aborting = true;
    if (m_apiService)
        m_apiService->abort();
    // Only errors reported while the call above runs are dropped; later ones are shown again.
    m_aborting = false;
}

bool VCloudSystem::isLoadedStorage()
{
    return m_storageLoaded;
}

int VCloudSystem::isStorageSetuped()
{
    // Tells whether a watcher exists, not how often set-up was called: after three calls this is
    // still 1.
    return m_watcher ? 1 : 0;
}

int VCloudSystem::getSelfStorageState()
{
    return m_storage ? m_storage->state() : 0;
}

void VCloudSystem::activeStorage(QJSValue activeFinished)
{
    if (reportOffline())
        return;
    if (m_flows && m_storage)
        m_flows->getActiveStorageFlow()->execute(m_storage, activeFinished);
}

// Without isQuit it gives up one use of the watcher and saves the tree. With isQuit it ignores the
// count and stops the rest, once per sign-in: m_tornDown blocks a repeat until init clears it.
void VCloudSystem::tearDownStorage(bool isQuit)
{
    // A quitting tear-down also ends what a storage still loading has started.
    if (!m_storageLoaded && !isQuit)
        return;
    if (m_setupCount > 0)
        --m_setupCount;
    if (m_setupCount == 0 || isQuit)
        stopWatcher();
    if (!isQuit) {
        if (m_flows && m_storage)
            m_flows->saveStorageTree(m_storage);
        return;
    }
    if (m_tornDown)
        return;
    abort();
    m_setupCount = 0;
    dropWaitingUploadsOnQuit();
    if (m_cloudSetuped)
        stopTransfers();
    // Comes after the transfers were told to stop, so changes they made on the way out can still
    // be saved. A tree that was never loaded is not written.
    if (m_storageLoaded && m_flows && m_storage)
        m_flows->saveStorageTreeAndWait(m_storage, m_saveWait);
    m_tornDown = true;
}

// Decides what the user sees of a failure. Errors during an abort vanish, and 1025 goes to the
// host as an expired session; without a host it is shown like the rest. Code 1009 gets a fixed
// text and a blank error gets one naming the code, so code 7 with an error of spaces ends in
// 错误代码:7.
void VCloudSystem::onErrorOccurred(int code, QString error, QString data)
{
    if (m_aborting)
        return;
    // The service forgot the session (it restarted): signed in again, no box.
    if (code == 1025) {
        if (VCloudHost* host = VCloudHost::instance()) {
            qDebug() << "VCloudSystem::onErrorOccurred" << code << QStringLiteral("重新登录");
            host->sessionExpired();
            return;
        }
    }
    const QString title = QStringLiteral("遇到错误");
    qDebug() << "VCloudSystem::onErrorOccurred"
             << "-->" << title << "code :" << code << ",error: " << error
             << ",data:" << VRedaction::summary(data.toUtf8());
    QString shown = error;
    if (code == 1009)
        shown = QStringLiteral("文件已被删除");
    else if (error.trimmed().isEmpty())
        // The box drops an empty text: a failure reported without a reason still shows.
        shown = QStringLiteral("操作失败,未收到错误说明,错误代码:%1").arg(code);
    emit errorOccurred(title, code, shown, data);
}

void VCloudSystem::setLastErrorCode(int code)
{
    m_lastErrorCode = code;
}

int VCloudSystem::getLastErrorCode()
{
    return m_lastErrorCode;
}

void VCloudSystem::setLastErrorMessage(QString message)
{
    m_lastErrorMessage = message;
}

QString VCloudSystem::getLastErrorMessage()
{
    return m_lastErrorMessage;
}

void VCloudSystem::transfexSuccess(QString title, QString message)
{
    emit transfeMessageSuccess(title, message);
}

VCloudFile* VCloudSystem::getCloudFile(QString fileId)
{
    // The cast gives null for a folder's id as well as for an unknown one. Company storages are
    // not searched.
    return m_storage ? qobject_cast<VCloudFile*>(m_storage->getItem(fileId)) : nullptr;
}

VCloudFolder* VCloudSystem::getCloudFolder(QString folderId)
{
    return m_storage ? qobject_cast<VCloudFolder*>(m_storage->getItem(folderId)) : nullptr;
}

VCloudStorage* VCloudSystem::getCompantyCloudStorage(QString companyId)
{
    return m_companyStorages.value(companyId);
}

VCloudItem* VCloudSystem::getCompanyCloudItem(QString companyId, QString id)
{
    VCloudStorage* storage = m_companyStorages.value(companyId);
    return storage ? storage->getItem(id) : nullptr;
}

VCloudFile* VCloudSystem::getCompanyCloudFile(QString companyId, QString id)
{
    return qobject_cast<VCloudFile*>(getCompanyCloudItem(companyId, id));
}

VCloudFolder* VCloudSystem::getCompanyCloudFolder(QString companyId, QString folderId)
{
    return qobject_cast<VCloudFolder*>(getCompanyCloudItem(companyId, folderId));
}

// For callers that have no company id: the storages are searched in key order and the first match
// is returned.
VCloudItem* VCloudSystem::getItemFromCompanyStorage(QString id)
{
    for (VCloudStorage* storage : qAsConst(m_companyStorages)) {
        if (VCloudItem* item = storage ? storage->getItem(id) : nullptr)
            return item;
    }
    return nullptr;
}

// Adds up the files at each level and calls itself for the subfolders; files of 3 and 5 bytes
// beside a subfolder of 10 give 18. A null folder counts as 0, so subfolders need no test.
qulonglong VCloudSystem::getCloudFolderSize(VCloudFolder* folder)
{
    if (!folder)
        return 0;
    qulonglong total = 0;
    for (int i = 0; i < folder->fileCount(); ++i) {
        if (VCloudFile* file = folder->files(i))
            total += qulonglong(file->size());
    }
    for (int i = 0; i < folder->folderCount(); ++i)
        total += getCloudFolderSize(folder->folders(i));
    return total;
}

QString VCloudSystem::getFileType(QString ext)
{
    return VUtils::getFileTypeName(ext);
}

QString VCloudSystem::getShellNew()
{
    return VUtils::getShellNewTypes().join(QLatin1Char(';'));
}

bool VCloudSystem::isValidFileNameLength(VCloudItem* item, QString fileName)
{
    // 260 bytes, as the service's Windows clients need.
    VCloudFolder* parent = item ? item->parentFolder() : nullptr;
    // Counts bytes in the local encoding, not characters, so a Chinese name uses up the limit
    // faster. A parent path of 200 bytes leaves 59 for the name: 259 passes, 260 does not. Without
    // a parent only the name counts.
    const QString parentPath = parent ? parent->getLocalPath() : QString();
    return parentPath.toLocal8Bit().size() + fileName.toLocal8Bit().size() < 260;
}

bool VCloudSystem::isImage(VCloudItem* item)
{
    return item && VUtils::isImageFile(item->ext());
}

bool VCloudSystem::isValidImage(QString filepath)
{
    return VUtils::isValidImage(filepath);
}

QString VCloudSystem::getFileName(QString filePath)
{
    return QFileInfo(filePath).fileName();
}

bool VCloudSystem::exists(QString filePath)
{
    return QFileInfo::exists(filePath);
}

bool VCloudSystem::mkpath(QString path)
{
    return QDir().mkpath(path);
}

qulonglong VCloudSystem::getDiskFreeBytes(QString path)
{
    return VUtils::getDiskTotalFreeSpace(path);
}

qulonglong VCloudSystem::getDiskFreeBytesAvailiable(QString path)
{
    return VUtils::getDiskFreeSpace(path);
}

qulonglong VCloudSystem::dirUsage(QString path)
{
    // A negative result is raised to 0 first, since -1 as qulonglong would read as
    // 18446744073709551615.
    return qulonglong(qMax<qint64>(0, VUtils::getFolderSize(path)));
}

bool VCloudSystem::copyFileOnly(QString from, QString to)
{
    // QFile::copy does not overwrite, so an existing target makes this false.
    return QFileInfo::exists(from) && QFile::copy(from, to);
}

bool VCloudSystem::copyDir(QString from, QString to)
{
    return VUtils::copyFolder(from, to, true);
}

QString VCloudSystem::getLocalFileNames(QString localpath)
{
    // Gives {"Rows":[{"FileName":"docs"},{"FileName":"a.txt"}]}, directories first and then by
    // name, hidden and system entries included. A missing or empty directory gives an empty Rows
    // array.
    QJsonArray rows;
    const QFileInfoList entries = QDir(localpath).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries)
        rows.append(QJsonObject{{QStringLiteral("FileName"), entry.fileName()}});
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("Rows"), rows}}).toJson(QJsonDocument::Compact));
}

QString VCloudSystem::openLocalFileLocation(VCloudFolder* folder)
{
    // Climbs to the nearest folder that exists on disk, since a folder in the tree need not have a
    // local directory.
    for (VCloudFolder* f = folder; f; f = f->parentFolder()) {
        const QString path = f->getLocalPath();
        if (!path.isEmpty() && QFileInfo(path).isDir())
            return path;
    }
    const QString root = cacheRoot();
    return QFileInfo(root).isDir() ? root : QFileInfo(root).absolutePath();
}

void VCloudSystem::removeLocalFile(VCloudItem* item)
{
    if (!item)
        return;
    // The item object itself is kept and used right after, with its status set back to 0.
    item->deleteCache();
    item->setItemStatus(0);
}
