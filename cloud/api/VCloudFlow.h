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
class VGetFolderShareModeFlow;
class VGetFolderShareInfoFlow;
class VSetFolderShareInfoFlow;
class VGetChildAllFlow;
class VRefreshFolderFlow;
class VDeleteFileFlow;
class VDeleteFileOnlyFlow;
class VDeleteFolderFlow;
class VDeleteChildFolderAndFileListFlow;
class VModifyFileNameFlow;
class VModifyFolderFlow;
class VMoveChildListFlow;
class VCopyChildToFlow;
class VAddFolderFlow;
class VActiveStorageFlow;
class VGetStorageStatesFlow;
class VGetFileSharePathByUserIdFlow;
class VGetFileSharePathByGroupIdFlow;
class VGetFolderLocationFlow;
class VGetFileLocationFlow;
class VGetCompanyStorageFlow;
class VGetCompanyFolderAllFlow;
class VModifyFolderByDepartmentFlow;
class VGetAllLeaderByFolderIdFlow;
class VPrepareDownloadFileListFlow;
class VPrepareUploadFileListFlow;
class VUpdateFilePreviewFlow;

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

    void init(VCloudUser* user, VCloudAPIService* apiService, VCloudLocalDBService* localDBService,
              VTolvaneAgent* agent);

    VCloudUser* user() const { return m_user; }
    VCloudAPIService* apiService() const { return m_apiService; }
    VCloudLocalDBService* localDBService() const { return m_localDBService; }
    VTolvaneAgent* agent() const { return m_agent; }

    // The cloud flows.
    VLoadStorageFlow* loadStorageFlow() const { return m_loadStorageFlow; }
    VGetFolderShareModeFlow* getFolderShareModeFlow() const { return m_getFolderShareModeFlow; }
    VGetFolderShareInfoFlow* getFolderShareInfoFlow() const { return m_getFolderShareInfoFlow; }
    VSetFolderShareInfoFlow* setFolderShareInfoFlow() const { return m_setFolderShareInfoFlow; }
    VGetChildAllFlow* getChildAllFlow() const { return m_getChildAllFlow; }
    VRefreshFolderFlow* refreshFolderFlow() const { return m_refreshFolderFlow; }
    VDeleteFileFlow* deleteFileFlow() const { return m_deleteFileFlow; }
    VDeleteFileOnlyFlow* deleteFileOnlyFlow() const { return m_deleteFileOnlyFlow; }
    VDeleteFolderFlow* deleteFolderFlow() const { return m_deleteFolderFlow; }
    VDeleteChildFolderAndFileListFlow* deleteChildFolderAndFileListFlow() const
    {
        return m_deleteChildFolderAndFileListFlow;
    }
    VModifyFileNameFlow* modifyFileNameFlow() const { return m_modifyFileNameFlow; }
    VModifyFolderFlow* modifyFolderFlow() const { return m_modifyFolderFlow; }
    VMoveChildListFlow* moveChildListFlow() const { return m_moveChildListFlow; }
    VCopyChildToFlow* copyChildToFlow() const { return m_copyChildToFlow; }
    VAddFolderFlow* addFolderFlow() const { return m_addFolderFlow; }
    VActiveStorageFlow* activeStorageFlow() const { return m_activeStorageFlow; }
    VGetStorageStatesFlow* getStorageStatesFlow() const { return m_getStorageStatesFlow; }
    VGetFileSharePathByUserIdFlow* getFileSharePathByUserIdFlow() const
    {
        return m_getFileSharePathByUserIdFlow;
    }
    VGetFileSharePathByGroupIdFlow* getFileSharePathByGroupIdFlow() const
    {
        return m_getFileSharePathByGroupIdFlow;
    }
    VGetFolderLocationFlow* getFolderLocationFlow() const { return m_getFolderLocationFlow; }
    VGetFileLocationFlow* getFileLocationFlow() const { return m_getFileLocationFlow; }
    VGetCompanyStorageFlow* getCompanyStorageFlow() const { return m_getCompanyStorageFlow; }
    VGetCompanyFolderAllFlow* getCompanyFolderAllFlow() const { return m_getCompanyFolderAllFlow; }
    VModifyFolderByDepartmentFlow* modifyFolderByDepartmentFlow() const
    {
        return m_modifyFolderByDepartmentFlow;
    }
    VGetAllLeaderByFolderIdFlow* getAllLeaderByFolderIdFlow() const
    {
        return m_getAllLeaderByFolderIdFlow;
    }
    VPrepareDownloadFileListFlow* prepareDownloadFileListFlow() const
    {
        return m_prepareDownloadFileListFlow;
    }
    VPrepareUploadFileListFlow* prepareUploadFileListFlow() const
    {
        return m_prepareUploadFileListFlow;
    }
    VUpdateFilePreviewFlow* updateFilePreviewFlow() const { return m_updateFilePreviewFlow; }

    // Save requests; an empty row or id queues nothing.
    void saveStorage(const QJsonObject& row);
    void saveFolder(const QJsonObject& row);
    void saveFile(const QJsonObject& row);
    void deleteLocalFolder(const QString& folderId);
    void deleteLocalFile(const QString& fileId);
    void deleteLocalStorage(const QString& storageId);

    void saveItem(const QJsonObject& row);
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
    quint64 queue(const QJsonObject& data, int type, QList<Written> written = {});

    QThread* m_saveThread;
    VLoadStorageFlow* m_loadStorageFlow;
    VGetFolderShareModeFlow* m_getFolderShareModeFlow;
    VGetFolderShareInfoFlow* m_getFolderShareInfoFlow;
    VSetFolderShareInfoFlow* m_setFolderShareInfoFlow;
    VGetChildAllFlow* m_getChildAllFlow;
    VRefreshFolderFlow* m_refreshFolderFlow;
    VDeleteFileFlow* m_deleteFileFlow;
    VDeleteFileOnlyFlow* m_deleteFileOnlyFlow;
    VDeleteFolderFlow* m_deleteFolderFlow;
    VDeleteChildFolderAndFileListFlow* m_deleteChildFolderAndFileListFlow;
    VModifyFileNameFlow* m_modifyFileNameFlow;
    VModifyFolderFlow* m_modifyFolderFlow;
    VMoveChildListFlow* m_moveChildListFlow;
    VCopyChildToFlow* m_copyChildToFlow;
    VAddFolderFlow* m_addFolderFlow;
    VActiveStorageFlow* m_activeStorageFlow;
    VGetStorageStatesFlow* m_getStorageStatesFlow;
    VGetFileSharePathByUserIdFlow* m_getFileSharePathByUserIdFlow;
    VGetFileSharePathByGroupIdFlow* m_getFileSharePathByGroupIdFlow;
    VGetFolderLocationFlow* m_getFolderLocationFlow;
    VGetFileLocationFlow* m_getFileLocationFlow;
    VGetCompanyStorageFlow* m_getCompanyStorageFlow;
    VGetCompanyFolderAllFlow* m_getCompanyFolderAllFlow;
    VModifyFolderByDepartmentFlow* m_modifyFolderByDepartmentFlow;
    VGetAllLeaderByFolderIdFlow* m_getAllLeaderByFolderIdFlow;
    VPrepareDownloadFileListFlow* m_prepareDownloadFileListFlow;
    VUpdateFilePreviewFlow* m_updateFilePreviewFlow;
    VPrepareUploadFileListFlow* m_prepareUploadFileListFlow;
    VCloudUser* m_user = nullptr;
    VCloudAPIService* m_apiService = nullptr;
    VCloudLocalDBService* m_localDBService = nullptr;
    VTolvaneAgent* m_agent = nullptr;
    QList<SaveData> m_saveQueue;
    QPointer<VSaveWorker> m_worker;
    std::shared_ptr<VSaveGate> m_gate;
    std::shared_ptr<std::atomic<bool>> m_stopSaving;
    quint64 m_serial = 0;
    QHash<quint64, QList<Written>> m_written;
};
