#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <atomic>
#include <memory>

#include "SaveData.h"

class VCloudUser;
class VCloudAPIService;
class VCloudLocalDBService;
class VTolvaneAgent;
class VCloudItem;
class VCloudFile;
class VCloudFolder;
class VCloudStorage;
class VSaveGate;
class VSaveWorker;
class VLoadStorageFlow;
class VRefreshFolderFlow;
class VPrepareDownloadFileListFlow;
class VPrepareUploadFileListFlow;
class VDeleteFileOnlyFlow;
class VDeleteFolderFlow;
class VModifyFolderFlow;
class VAddFolderFlow;
class VModifyFileNameFlow;
class VDeleteFileFlow;
class VDeleteChildFolderAndFileListFlow;
class VGetFolderShareInfoFlow;
class VSetFolderShareInfoFlow;
class VActiveStorageFlow;
class VGetStorageStatesFlow;
class VMoveChildListFlow;
class VGetFileSharePathByUserIdFlow;
class VGetFileSharePathByGroupIdFlow;
class VUpdateFilePreviewFlow;
class VGetChildAllFlow;
class VGetFolderLocationFlow;
class VGetFileLocationFlow;
class VGetFolderShareModeFlow;
class VCopyChildToFlow;
class VGetCompanyStorageFlow;
class VGetCompanyFolderAllFlow;
class VGetDepartmentChildListFlow;
class VAddDepartmentFolderFlow;
class VSetDepartmentFolderShareInfoFlow;
class VPrepareUploadDepartmentFileListFlow;
class VModifyFolderByDepartmentFlow;
class VGetAllLeaderByFolderIdFlow;

// The cloud flow registry and the only writer of the cloud cache: it holds the
// cloud flows with their shared context and hands every cache write to the save
// worker on its own thread, in the order the writes were asked for.
class VCloudFlow : public QObject
{
    Q_OBJECT
public:
    static VCloudFlow* instance();
    static void destroyInstance();
    // How long ending the save thread lets the queued writes run (5000 ms).
    static void setThreadWaitBound(int ms);
    // Ends the save thread behind the writes queued; those not begun within the
    // bound are dropped (their nodes stay pending) and false is returned. Returns
    // once the thread has ended; its cache connection goes with it (at sign-out
    // and quit). init starts it again.
    bool endSaveThread();
    // A new worker on the cache service receives the writes, on the save thread
    // (started if it was ended): init does it, and a sign-in after a sign-out.
    void startSaveThread();

    void init(VCloudUser* user, VCloudAPIService* apiService, VCloudLocalDBService* localDBService,
              VTolvaneAgent* agent);

    VCloudUser* user() const { return m_user; }
    VCloudAPIService* apiService() const { return m_apiService; }
    VCloudLocalDBService* localDBService() const { return m_localDBService; }
    VTolvaneAgent* agent() const { return m_agent; }

    // The 32 cloud flows, in the registry's order.
    VLoadStorageFlow* getLoadStorageFlow() const { return m_loadStorageFlow; }
    VRefreshFolderFlow* getRefreshFolderFlow() const { return m_refreshFolderFlow; }
    VPrepareDownloadFileListFlow* getPrepareDownloadFileListFlow() const
    {
        return m_prepareDownloadFileListFlow;
    }
    VPrepareUploadFileListFlow* getPrepareUploadFileListFlow() const
    {
        return m_prepareUploadFileListFlow;
    }
    VDeleteFileOnlyFlow* getDeleteFileOnlyFlow() const { return m_deleteFileOnlyFlow; }
    VDeleteFolderFlow* getDeleteFolderFlow() const { return m_deleteFolderFlow; }
    VModifyFolderFlow* getModifyFolderFlow() const { return m_modifyFolderFlow; }
    VAddFolderFlow* getAddFolderFlow() const { return m_addFolderFlow; }
    VModifyFileNameFlow* getModifyFileNameFlow() const { return m_modifyFileNameFlow; }
    VDeleteFileFlow* getDeleteFileFlow() const { return m_deleteFileFlow; }
    VDeleteChildFolderAndFileListFlow* getDeleteChildFolderAndFileListFlow() const
    {
        return m_deleteChildFolderAndFileListFlow;
    }
    VGetFolderShareInfoFlow* getFolderShareInfoFlow() const { return m_getFolderShareInfoFlow; }
    VSetFolderShareInfoFlow* getSetFolderShareInfoFlow() const { return m_setFolderShareInfoFlow; }
    VActiveStorageFlow* getActiveStorageFlow() const { return m_activeStorageFlow; }
    VGetStorageStatesFlow* getStorageStatesFlow() const { return m_getStorageStatesFlow; }
    VMoveChildListFlow* getMoveChildListFlow() const { return m_moveChildListFlow; }
    VGetFileSharePathByUserIdFlow* getFileSharePathByUserIdFlow() const
    {
        return m_getFileSharePathByUserIdFlow;
    }
    VGetFileSharePathByGroupIdFlow* getFileSharePathByGroupIdFlow() const
    {
        return m_getFileSharePathByGroupIdFlow;
    }
    VUpdateFilePreviewFlow* getUpdateFilePreviewFlow() const { return m_updateFilePreviewFlow; }
    VGetChildAllFlow* getChildAllFlow() const { return m_getChildAllFlow; }
    VGetFolderLocationFlow* getFolderLocationFlow() const { return m_getFolderLocationFlow; }
    VGetFileLocationFlow* getFileLocationFlow() const { return m_getFileLocationFlow; }
    VGetFolderShareModeFlow* getFolderShareModeFlow() const { return m_getFolderShareModeFlow; }
    VCopyChildToFlow* getCopyChildToFlow() const { return m_copyChildToFlow; }
    VGetCompanyStorageFlow* getCompanyStorageFlow() const { return m_getCompanyStorageFlow; }
    VGetCompanyFolderAllFlow* getCompanyFolderAllFlow() const { return m_getCompanyFolderAllFlow; }
    VGetDepartmentChildListFlow* getDepartmentChildListFlow() const
    {
        return m_getDepartmentChildListFlow;
    }
    VAddDepartmentFolderFlow* getAddDepartmentFolderFlow() const
    {
        return m_addDepartmentFolderFlow;
    }
    VSetDepartmentFolderShareInfoFlow* getSetDepartmentFolderShareInfoFlow() const
    {
        return m_setDepartmentFolderShareInfoFlow;
    }
    VPrepareUploadDepartmentFileListFlow* getPrepareUploadDepartmentFileListFlow() const
    {
        return m_prepareUploadDepartmentFileListFlow;
    }
    VModifyFolderByDepartmentFlow* getModifyFolderByDepartmentFlow() const
    {
        return m_modifyFolderByDepartmentFlow;
    }
    VGetAllLeaderByFolderIdFlow* getAllLeaderByFolderIdFlow() const
    {
        return m_getAllLeaderByFolderIdFlow;
    }

    // Save requests; an empty row or id queues nothing.
    void saveStorage(const QJsonObject& row);
    void saveFolder(const QJsonObject& row);
    void saveFile(const QJsonObject& row);
    void deleteLocalFolder(const QString& folderId);
    void deleteLocalFile(const QString& fileId);
    void deleteLocalStorage(const QString& storageId);

    // recordState >= 0: written as the row's RecordState.
    void saveItem(const QJsonObject& row, int recordState = -1);
    // What saveItem writes a row as: 1 a folder, 2 a file, 0 nothing.
    static int saveKind(const QJsonObject& row);
    // Rows of an answer, written together (each kind one transaction); an
    // answer's rows go in batches of BatchRows, so that none waits for the rest.
    void saveRows(QVector<SaveRow> rows);
    static constexpr int BatchRows = 1000;
    // An answer this large leaves much of the heap free once merged and written.
    static constexpr int LargeAnswerRows = 10 * BatchRows;
    // Gives the heap's free pages back once the writes asked so far are done.
    void releaseHeapAfterSaves();
    void saveFileItem(VCloudItem* item);
    void saveFolderItem(VCloudFolder* folder);
    void saveStorageItem(VCloudStorage* storage);
    void saveStorageTree(VCloudStorage* storage);
    // One batch of every changed folder and file of the storage.
    void saveChangedItems(VCloudStorage* storage);
    // How many gate permits a saveStorageTree of the storage will give: 0, 1 or 2.
    int pendingSaveCount(VCloudStorage* storage);
    // The tear-down rendezvous: saves the tree and waits for its writes; false
    // when they did not finish in time.
    bool saveStorageTreeAndWait(VCloudStorage* storage, int timeoutMs = 5000);

    void emitDeleteFolder(VCloudFolder* folder);
    void emitDeleteFile(VCloudFile* file);
    // A locally modified file goes to the upload preparation.
    void uploadChangedFile(VCloudItem* item);

public slots:
    // A write that failed marks its nodes changed again, so the next save retries them.
    void afterSave(SaveData data);

signals:
    void saveOperate(SaveData data);
    void deleteFolder(VCloudFolder* folder);
    void deleteFile(VCloudFile* file);
    void saveFinished(SaveData data);

private:
    VCloudFlow();
    ~VCloudFlow() override;

    struct Written
    {
        QPointer<QObject> node;  // a VCloudItem or a VCloudStorage
        QString id;
        int recordState;
    };
    quint64 queue(const QJsonObject& data, int type, QList<Written> written = {},
                  int recordState = -1);
    quint64 queue(SaveData request, QList<Written> written = {});

    QThread* m_saveThread;
    VLoadStorageFlow* m_loadStorageFlow;
    VRefreshFolderFlow* m_refreshFolderFlow;
    VPrepareDownloadFileListFlow* m_prepareDownloadFileListFlow;
    VPrepareUploadFileListFlow* m_prepareUploadFileListFlow;
    VDeleteFileOnlyFlow* m_deleteFileOnlyFlow;
    VDeleteFolderFlow* m_deleteFolderFlow;
    VModifyFolderFlow* m_modifyFolderFlow;
    VAddFolderFlow* m_addFolderFlow;
    VModifyFileNameFlow* m_modifyFileNameFlow;
    VDeleteFileFlow* m_deleteFileFlow;
    VDeleteChildFolderAndFileListFlow* m_deleteChildFolderAndFileListFlow;
    VGetFolderShareInfoFlow* m_getFolderShareInfoFlow;
    VSetFolderShareInfoFlow* m_setFolderShareInfoFlow;
    VActiveStorageFlow* m_activeStorageFlow;
    VGetStorageStatesFlow* m_getStorageStatesFlow;
    VMoveChildListFlow* m_moveChildListFlow;
    VGetFileSharePathByUserIdFlow* m_getFileSharePathByUserIdFlow;
    VGetFileSharePathByGroupIdFlow* m_getFileSharePathByGroupIdFlow;
    VUpdateFilePreviewFlow* m_updateFilePreviewFlow;
    VGetChildAllFlow* m_getChildAllFlow;
    VGetFolderLocationFlow* m_getFolderLocationFlow;
    VGetFileLocationFlow* m_getFileLocationFlow;
    VGetFolderShareModeFlow* m_getFolderShareModeFlow;
    VCopyChildToFlow* m_copyChildToFlow;
    VGetCompanyStorageFlow* m_getCompanyStorageFlow;
    VGetCompanyFolderAllFlow* m_getCompanyFolderAllFlow;
    VGetDepartmentChildListFlow* m_getDepartmentChildListFlow;
    VAddDepartmentFolderFlow* m_addDepartmentFolderFlow;
    VSetDepartmentFolderShareInfoFlow* m_setDepartmentFolderShareInfoFlow;
    VPrepareUploadDepartmentFileListFlow* m_prepareUploadDepartmentFileListFlow;
    VModifyFolderByDepartmentFlow* m_modifyFolderByDepartmentFlow;
    VGetAllLeaderByFolderIdFlow* m_getAllLeaderByFolderIdFlow;
    VCloudUser* m_user = nullptr;
    VCloudAPIService* m_apiService = nullptr;
    VCloudLocalDBService* m_localDBService = nullptr;
    VTolvaneAgent* m_agent = nullptr;
    QList<SaveData> m_saveQueue;
    QPointer<VSaveWorker> m_worker;
    std::shared_ptr<VSaveGate> m_gate;
    std::shared_ptr<std::atomic<bool>> m_stopSaving;
    quint64 m_serial = 0;
    quint64 m_doneSerial = 0;
    quint64 m_releaseAfter = 0;
    QHash<quint64, QList<Written>> m_written;
};
