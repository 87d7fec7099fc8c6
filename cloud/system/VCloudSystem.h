#pragma once

#include <QJSValue>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QThread>

#include "VCloudAPIService.h"
#include "VCloudDownloadHost.h"
#include "VCloudLocalDBService.h"
#include "VCloudUser.h"

class VCalHash;
class VCloudFlow;
class VCloudItem;
class VCloudStorage;
class VCopyFolderManager;
class VDownloadManager;
class VLocalMove;
class VTolvaneAgent;
class VUploadManager;
class VWatcher;

// The cloud operation facade used by QML.
class VCloudSystem : public QObject, public VCloudDownloadHost
{
    Q_OBJECT
public:
    explicit VCloudSystem(QObject* parent = nullptr);
    ~VCloudSystem() override;

    // The signed-in user's own storage.
    void setStorage(VCloudStorage* storage);

    // Signs the cloud part in: the cache, the flows, the transfer managers
    // and their threads, once; a repeated sign-in only re-synchronises the
    // user, reopens the cache and reloads the storage.
    void init(VCloudUser* user, VCloudStorage* storage, VCloudAPIService* apiService,
              VCloudLocalDBService* localDBService, VTolvaneAgent* agent);
    // Ends the watcher, transfer and copy threads (bounded); the destructor does it too.
    void shutdown();
    QMap<QString, VCloudStorage*>* companyStorages() { return &m_companyStorages; }

    // The watcher's quiet time before it reports (1000 ms), for watchers made from now on.
    void setWatchReportInterval(int ms);
    // The tear-down's waits: the watcher thread, each transfer manager, the saves.
    void setWaitBounds(int watcherMs, int transferMs, int saveMs);

    bool isCloudSetuped() const { return m_cloudSetuped; }
    int setupCount() const { return m_setupCount; }
    bool isTornDown() const { return m_tornDown; }

public slots:
    void onProjectAttentionChanged(int attention, QString projectId);
    void onProjectNameChanged(QString projectId, QString projectName);
    void onProjectRemoved(int attention, QString projectId);
    void onCreateProjectSuccess(QJsonObject json);
    void onProjectTransfered(QString projectId, QString destUserId);
    void onProjectGroupLoaded(QString projectId);
    void onLogout();
    void onConnectServerState(bool isOnline);
    void onNickNameChanged(QString userId, QString nickName);
    void onDepartmentNameChanged(QString companyId, QString departmentId, QString departmentName,
                                 QString oldName);
    void abort();

    // Downloads.
    void downloadFile(VCloudFile* file, bool needOpen = false, bool forceUpdate = false,
                      QString storageIdForDownload = QString());
    void downloadFolder(VCloudFolder* folder);
    void beginDownloadFolder(VCloudFolder* folder);
    void cancelDownload(QString fileId, bool isDelete = false);
    void stopDownload(QString fileId);
    void dealDownloadConflict(VCloudFile* file, int option);
    QString hasSameFileNameOnLocal(QString targetPath, QString json);
    VCloudFile* newCloudFile4Download(QString fileId, QString storageId, QString fileName,
                                      qlonglong fileSize, int rootType, QByteArray hashCode,
                                      int peerType, QString userIdOrGroupId, QString projectId,
                                      QString createPersonId, bool isCompanyFile = false);
    void onCalHashBeforeDownloadFile(VCloudFile* file, QByteArray hash, QString localPath,
                                     bool needOpen, bool forceUpdate);
    void onPrepareDownloadFileListError(int code, QString error, QByteArray data, VCloudFile* file);
    void onDownloadError(int code, QString error, VCloudFile* file, bool isDelete);
    void onDownloadFinished(VCloudFile* file, QString filepath, QJsonObject json, bool needOpen);

    // Uploads.
    VCloudFile* uploadFile(VCloudFolder* parentFolder, QString filepath, bool isOverWrite = false);
    VCloudFile* uploadFile(VCloudFile* file, bool forceUpdate = false);
    void cancelUpload(VCloudFile* file);
    void dealUploadConflict(VCloudFile* file, int option);
    void processDroppedDir(VCloudFolder* parent, QString path, bool isPaste = false);
    void mergeFolder(VCloudFolder* parentFolder, VCloudFolder* mergeFolder, QString localpath);
    void onCalHashFinished(VCloudFile* file, bool isMannual, bool forceUpdate);
    void onCalHashFinishedWhenFileModified(VCloudFile* file, QByteArray hash);
    void onCalHashCanceled(VCloudFile* file);
    void onUploadError(int code, QString error, VCloudFile* file);
    void onUploadFinished(QJsonObject json, VCloudFile* file, QString localFilePath);
    void onCreateFilePreview(VCloudFile* file);
    // Moving and copying.
    void moveToFolder(VCloudFolder* parent, VCloudFolder* newParent, QString strJson);
    bool findSameNameFileOnDisk(VCloudFolder* parent, VCloudFolder* newParent, QString strJson);
    int moveLocalFile(QString newPath, QString oldFile, QString newFile, int option = 0);
    int moveLocalFolder(QString from, QString to, int option = 0);
    int copyLocalFile(QString from, QString to);
    bool copyChildTo(QString parentId, QString destParentId, QString entities);
    QString cloudItemRename(QString name);
    QString getCloudItemNewName(VCloudItem* moveItem, QString localpath, QString fileName);
    QString getCloudFolderNewName(VCloudItem* moveItem, QString localpath, QString fileName);
    QString getCloudFileNewName(VCloudItem* moveItem, QString localpath, QString fileName);
    QString moveCloudItemRename(VCloudItem* moveItem, VCloudFolder* newParent);
    // Keeps the local copy under the name with the postfix, as a new local file.
    void copyFileTo(VCloudFile* file, QString postfix);

    // Running transfers.
    int uploadingFileCount();
    int uploadingFileCountByProjectId(QString projectId);
    QJsonObject uploadingFilenames();
    int downloadingFileCount();
    int downloadingFileCountByProjectId(QString projectId);
    QJsonObject downloadingFileNames();

    bool isLoadedStorage();
    int isStorageSetuped();
    int getSelfStorageState();
    void activeStorage(QJSValue activeFinished);
    void setupStorage();
    void tearDownStorage(bool isQuit = false);
    void onLoadStorageSuccess();
    void onGetChildAllError(int code, QString error, QByteArray data, VCloudFolder* folder);
    void onCopyFolderSuccess(QString folderId);
    void onCopyFolderError(QString folderId);

    void setLastErrorCode(int code);
    int getLastErrorCode();
    void setLastErrorMessage(QString message);
    QString getLastErrorMessage();
    void transfexSuccess(QString title, QString message);

    // Look-ups.
    VCloudFile* getCloudFile(QString fileId);
    VCloudFolder* getCloudFolder(QString folderId);
    VCloudStorage* getCompantyCloudStorage(QString companyId);
    VCloudItem* getCompanyCloudItem(QString companyId, QString id);
    VCloudFile* getCompanyCloudFile(QString companyId, QString id);
    VCloudFolder* getCompanyCloudFolder(QString companyId, QString folderId);
    VCloudItem* getItemFromCompanyStorage(QString id);
    qulonglong getCloudFolderSize(VCloudFolder* folder);

    // Helpers.
    QString getFileType(QString ext = QString());
    QString getShellNew();
    bool isValidFileNameLength(VCloudItem* item, QString fileName);
    bool isImage(VCloudItem* item);
    bool isValidImage(QString filepath);
    QString getFileName(QString filePath);
    bool exists(QString filePath);
    bool mkpath(QString path);
    qulonglong getDiskFreeBytes(QString path);
    qulonglong getDiskFreeBytesAvailiable(QString path);
    qulonglong dirUsage(QString path);
    bool copyFileOnly(QString from, QString to);
    bool copyDir(QString from, QString to);
    QString getLocalFileNames(QString localpath);
    QString openLocalFileLocation(VCloudFolder* folder);
    void removeLocalFile(VCloudItem* item);

    // Cache root and the watcher's reports.
    QString getCacheRootPath(QString path);
    bool setCacheRoot(QString path);
    void onFileAdded(QString absPath);
    void onFileModified(QString absPath);
    void onFileRemoved(QString absPath);
    void onFileRenamed(QString newPath, QString relativeOldPath);
    void onRefreshLocalFile(VCloudFile* file, QJsonObject json);

    void onErrorOccurred(int code, QString error, QString data);

    // Refreshes, share settings, locations, leaders, company storages, share paths.
    void refreshFolder(VCloudFolder* folder, bool forceRefresh, bool isFileLocation = false);
    void onRefreshFolderSuccess(VCloudFolder* folder, bool isFileLocation);
    void onRefreshFolderError(VCloudFolder* folder, int code, QString error, QString data);
    void setFolderShareInfo(VCloudFolder* folder, int shareState, QString strJson);
    void getFolderShareMode(VCloudFolder* folder, QString id);
    void onGetFolderShareModeSuccess(QJsonObject json, QString id);
    void onGetFolderShareModeError(int code, QString error, QString data);
    void getFolderLocation(QString storageId, QString folderId, QString companyId = QString());
    void getFileLocation(QString storageId, QString fileId, QString companyId = QString());
    void onGetFolderLocationSuccess(QJsonObject json, QString folderId, QString companyId);
    void onGetFolderLocationError(int code, QString error, QString data, QString folderId);
    void onGetFileLocationSuccess(QJsonObject json, QString fileId, QString companyId);
    void onGetFileLocationError(int code, QString error, QString data, QString fileId);
    void getAllLeaderByFolderId(VCloudFolder* folder, QString fileId = QString());
    void getCompanyStorage(QString companyId, QString companyName = QString());
    void onGetCompanyStorageSuccess(QString companyId, VCloudStorage* storage);
    void onGetCompanyStorageError(int code, QString error, QString data, QString companyId);
    void refreshCompanyFolderAll(QString companyId);
    void getStorageStates(QString userIds);
    void onGetFileSharePathByUserIdSuccess(QJsonObject json, VCloudFile* file, QString localDir);
    void onGetFileSharePathByGroupIdSuccess(QJsonObject json, VCloudFile* file, QString localDir);
    void onGetFileSharePathByUserIdError(int code, QString error, QString data, VCloudFile* file);
    void onGetFileSharePathByGroupIdError(int code, QString error, QString data, VCloudFile* file);
    // Creating, renaming and deleting folders and files.
    VCloudFolder* addFolder(VCloudFolder* parent, QString folderName, bool isAutoRename = true,
                            QString localPath = QString(), bool isPaste = false);
    void onAddFolderSuccess(VCloudFolder* newFolder, QString localPath);
    VCloudFile* addFile(VCloudFolder* parent, int newFileType, bool isAutoRename = true);
    void modifyFileName(VCloudFile* file, QString fileName);
    void modifyFolder(VCloudFolder* folder, QString folderName);
    void deleteFile(VCloudFile* file);
    void onDeleteFile(VCloudFile* file);
    void deleteFolder(VCloudFolder* parent, VCloudFolder* folder);
    void onDeleteFolder(VCloudFolder* folder);
    void deleteChildFolderAndFileList(VCloudFolder* parent, QString entities);
    VCloudItem* findSameNameChild(VCloudFolder* folder, int itemType, QString name);
    VCloudFile* findSameNameFile(VCloudFolder* folder, QString filePath);
    VCloudFolder* findSameNameFolder(VCloudFolder* folder, QString filePath);
    // The folder's path, names joined by backslashes, from the top folder shared with userId.
    QString getSharedPathByUserId(VCloudFolder* folder, QString userId);

    // The empty target file of a download, at the file's size.
    bool createFileOnDisk(const QString& path, VCloudFile* file) override;
    // The folder download step (comes with folder downloads).
    void folderFileDone(VCloudFolder* root) override;

signals:
    void getFolderShareModeSuccess(int shareMode, QString id);
    void getFolderShareModeError();
    void refreshFolderSuccess(VCloudFolder* folder, bool isFileLocation);
    void refreshFolderError(VCloudFolder* folder);
    void uploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void downloadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void errorOccurred(QString title, int code, QString error, QString data);
    void uploadOrDownloadError(int code, QString error, QByteArray data);
    void transfeMessageSuccess(QString title, QString message);
    void startWatch(QString rootPath);
    void awake();
    void calHash(VCloudFile* file, bool isMannual = false, bool forceUpdate = false);
    void calHashOnFileModified(VCloudFile* file);
    void cancelDownloadByFileId(QString fileId, bool isDelete = false);
    void stopDownloadByFileId(QString fileId);
    void cancelUploadByFileId(QString fileId);
    void stopAllUploading();
    void stopAllUploadingByProjectId(QString projectId);
    void stopAllUploadingByFolderDeleteFlag();
    void stopAllDownloading();
    void stopAllDownloadingByProjectId(QString projectId);
    void stopAllDownloadingByFolderDeleteFlag();
    void stopReConnecting();
    void stopReConnectingByProjectId(QString projectId);
    void stopReConnectingByFolderDeleteFlag();
    void cancelUploadHashCoding(QString fileId);
    void getStorageStatesSuccess(QString json);
    void calHashBeforeDownload(VCloudFile* file, QString localDirPath, bool needOpen,
                               bool forceUpdate);
    void moveCloudItemConflict(QString filename, int fileSize, int folderSize);
    void startCopyFolder(QString from, QString to, QString folderId);
    void getFolderLocationError(QString folderId);
    void getFolderLocationSuccess(QString folderId);
    void getFileLocationSuccess(QString fileId);
    void getFileLocationError(QString fileId);
    void getAllLeaderByFolderIdError(int code, QString error, QString data, QString folderId,
                                     QString fileId);
    void getAllLeaderByFolderIdSuccess(QJsonObject json, QString companyId, QString folderId,
                                       QString fileId);
    void storageLoaded();

public:
    // Uploads started or waiting that have not ended.
    int prepareUploadSize() const;
    int waitingUploadCount() const { return m_waitingUploads.size(); }

private:
    struct WaitingUpload
    {
        QPointer<VCloudFile> file;
        QString parentId;
        QString uploadPath;
        QString localPath;
        bool isMannual = false;
        bool forceUpdate = false;
        bool wasSynchronized = false;
        // Hashed already (a change the watcher saw): it goes straight to the preparation.
        bool hashed = false;
        int index = 0;
    };
    // One admitted upload: its slot is given back exactly once.
    struct RunningUpload
    {
        QPointer<VCloudFile> file;
        bool createsRecord = false;
        int localStateBefore = 0;
    };
    // Whole MiB, at most 6 significant digits.
    static QString mebibytes(quint64 bytes);
    int moveLocalFileIn(VLocalMove& move, const QString& newPath, const QString& oldFile,
                        const QString& newFile, int option);
    int moveLocalFolderIn(VLocalMove& move, const QString& from, const QString& to);
    void connectDownloads();
    void connectUploads();
    static bool isValidFileName(const QString& name);
    QString downloadDir(VCloudFile* file) const;
    // downloadFile's steps; false when nothing was started (refused, opened, failed).
    bool startFileDownload(VCloudFile* file, bool needOpen, bool forceUpdate,
                           const QString& storageIdForDownload);
    void markFolderDownloading(VCloudFolder* folder, VCloudFolder* root);
    void resetFolderDownload(VCloudFolder* folder, VCloudFolder* root);
    void failFolderDownload(VCloudFolder* folder, const QString& text);
    static qint64 countFilesInTree(VCloudFolder* folder);
    static int countMissingLocalFolders(VCloudFolder* folder);
    static bool createLocalFolders(VCloudFolder* folder);
    void downloadFolderFiles(VCloudFolder* folder, VCloudFolder* root);
    void onFolderFileDone(VCloudFolder* root);
    void finishFolderDownload(VCloudFolder* folder);
    void admitUpload(VCloudFile* file, const QString& uploadPath, bool forceUpdate, bool hashed);
    void startUpload(const WaitingUpload& upload);
    bool releaseUpload(VCloudFile* file, RunningUpload* slot = nullptr);
    void startNextWaitingUpload();
    void mergeLocalFolder(VCloudFolder* folder, const QString& path);
    void removeWaitingUploadList(VCloudFile* file);
    void dropWaitingUploadsInDeletedFolders();
    // Quitting: a waiting upload of a file that was not in step with the server leaves the
    // tree (its local copy stays), so no node is left waiting.
    void dropWaitingUploadsOnQuit();
    void clearUploads();

    // The offline report: false (and the report made) when the server is out of reach.
    bool reportOffline();
    VWatcher* createWatcher();
    void stopWatcher();
    // Whether a report of a downloaded file finds it as the download left it (true when no
    // download left a mark): the download's own report may have come while it ran.
    bool isAsDownloaded(const QString& path);
    void stopTransfers();
    void startTransferThread(QThread& thread, QObject* manager);
    void connectFlows();
    // The handlers of the query flows (refresh, share mode, locations, leaders, company storages,
    // share paths, storage states, department renames).
    void connectQueryFlows();
    void connectOperationFlows();
    // Marks the folder's files and asks every transfer below it to stop.
    void stopTransfersInDeletedFolder(VCloudFolder* folder);
    static void markDeleted(VCloudFolder* folder);
    // The loaded own storage's folder of a project (null while the storage is empty).
    VCloudFolder* loadedProjectFolder(const QString& projectId);
    // Removes a project's folder; local copies with changes not yet uploaded stay on disk.
    void removeProjectFolder(VCloudFolder* folder);
    // The storage a location answer fills: a company's, or the own one for an empty id.
    VCloudStorage* locationStorage(const QString& companyId);
    // Adds the chain's folder rows the storage lacks; the rows with "Id" and "ParentId".
    static void addMissingFolders(VCloudStorage* storage, const QList<QJsonObject>& rows);
    // The file's local path from the server's path text, every element checked; a refused
    // path ends in the file's error with the flow's failure text.
    void takeSharePath(const QJsonObject& json, VCloudFile* file, const QString& localDir,
                       const QString& failure);
    void failSharePath(int code, const QString& error, VCloudFile* file);
    void connectTransfers();
    static bool endThread(QThread& thread, int ms);

    QString cacheRoot() const;
    void useCacheRoot(const QString& root, bool watching);
    QString watchRoot() const;
    void startFolderWatching();
    // The item of a local path: the own storage first, then the company storages.
    VCloudItem* itemAtPath(const QString& path) const;
    void reportCacheRootError(const QString& text);
    // Opens the cache for the user's folder and tells the user when it was rebuilt or is off.
    void openCache(const QString& folder);

    // Owned by the cloud application object, which may delete them first.
    QPointer<VCloudUser> m_user;
    QPointer<VCloudStorage> m_storage;
    QMap<QString, VCloudStorage*> m_companyStorages;
    QPointer<VCloudAPIService> m_apiService;
    QPointer<VCloudLocalDBService> m_localDBService;
    VCloudFlow* m_flows = nullptr;
    VTolvaneAgent* m_agent = nullptr;
    QPointer<VWatcher> m_watcher;
    QThread m_watcherThread;
    QThread m_downloadThread;
    QThread m_uploadThread;
    VCalHash* m_hashScheduler = nullptr;
    VDownloadManager* m_downloadManager = nullptr;
    VUploadManager* m_uploadManager = nullptr;
    VCopyFolderManager* m_copyFolderManager = nullptr;
    QThread m_copyFolderThread;
    bool m_autoSyncLocalFiles = true;
    bool m_storageLoaded = false;
    bool m_online = true;
    bool m_tornDown = false;
    bool m_cloudSetuped = false;
    int m_uploadCounter = 0;
    int m_uploadCounter2 = 0;
    int m_setupCount = 0;
    int m_lastErrorCode = 0;
    QString m_lastErrorMessage;
    int m_watcherWait = 1000;
    int m_transferWait = 5000;
    int m_saveWait = 5000;
    // Each transfer manager's answer to a folder deletion's stop.
    int m_folderDeleteWait = 500;
    int m_maxRunningUploads = 3;
    int m_watchReportInterval = 1000;
    // A finished download's file under the watcher: its modification time (ms) and size.
    QMap<QString, QPair<qint64, qint64>> m_downloadedStamps;
    QList<RunningUpload> m_runningUploads;
    QList<WaitingUpload> m_waitingUploads;
    QMap<QString, WaitingUpload> m_waitingMap;
    // Set while abort() runs: the requests it ends report nothing to the user.
    bool m_aborting = false;
};
