/*
 * Creates the cloud flows, gives them their context, and sends cache writes to a worker on a
 * thread of its own. A save method turns a tree node or row into a numbered request, queue emits
 * it to the worker, and the worker's done signal brings it back to afterSave. A node's record
 * state is set to 0 as soon as its row is queued; m_written keeps the old state under the
 * request's serial so that a failed write can restore it. init must run before anything is saved,
 * since it starts the worker.
 */
#include "VCloudFlow.h"

#include <QDebug>
#include <QJsonArray>

#include "VActiveStorageFlow.h"
#include "VAddDepartmentFolderFlow.h"
#include "VAddFolderFlow.h"
#include "VCloudFile.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"
#include "VCopyChildToFlow.h"
#include "VDeleteChildFolderAndFileListFlow.h"
#include "VDeleteFileFlow.h"
#include "VDeleteFileOnlyFlow.h"
#include "VDeleteFolderFlow.h"
#include "VGetAllLeaderByFolderIdFlow.h"
#include "VGetChildAllFlow.h"
#include "VGetCompanyFolderAllFlow.h"
#include "VGetCompanyStorageFlow.h"
#include "VGetDepartmentChildListFlow.h"
#include "VGetFileLocationFlow.h"
#include "VGetFileSharePathByGroupIdFlow.h"
#include "VGetFileSharePathByUserIdFlow.h"
#include "VGetFolderLocationFlow.h"
#include "VGetFolderShareInfoFlow.h"
#include "VGetFolderShareModeFlow.h"
#include "VGetStorageStatesFlow.h"
#include "VLoadStorageFlow.h"
#include "VModifyFileNameFlow.h"
#include "VModifyFolderByDepartmentFlow.h"
#include "VModifyFolderFlow.h"
#include "VMoveChildListFlow.h"
#include "VPrepareDownloadFileListFlow.h"
#include "VPrepareUploadDepartmentFileListFlow.h"
#include "VPrepareUploadFileListFlow.h"
#include "VRefreshFolderFlow.h"
#include "VResidentMemory.h"
#include "VSaveGate.h"
#include "VSaveThreadStop.h"
#include "VSaveWorker.h"
#include "VSetDepartmentFolderShareInfoFlow.h"
#include "VSetFolderShareInfoFlow.h"
#include "VUpdateFilePreviewFlow.h"

namespace {
VCloudFlow* g_registry = nullptr;
// Milliseconds that endSaveThread gives the save thread to finish: 5000 is five seconds.
int g_threadWaitBound = 5000;

// The batch test of saveChangedItems: a changed folder or file that is not a local
// draft (localState 1) or a failed object-store upload (2).
bool qualifies(VCloudItem* item)
{
    // A record state of 0 means nothing is pending. An item left out here keeps its mark, so a
    // draft with record state 1 is still pending after the batch and can be picked up once its
    // localState changes.
    return item && item->recordState() != 0 && item->localState() != 1 && item->localState() != 2 &&
           (item->itemType() == 1 || item->itemType() == 2);
}

// Whether a qualifying item really goes into the batch.
bool goesIntoBatch(VCloudItem* item)
{
    // The cast gives null for a file, which therefore passes without a question; only a folder is
    // asked whether it is to be saved.
    auto* folder = qobject_cast<VCloudFolder*>(item);
    return !folder || folder->needSave();
}
}  // namespace

// Made on first use without a parent, so it lives until destroyInstance. A call after that makes a
// fresh registry, which needs its own init.
VCloudFlow* VCloudFlow::instance()
{
    if (!g_registry)
        g_registry = new VCloudFlow;
    return g_registry;
}

void VCloudFlow::destroyInstance()
{
    delete g_registry;
    g_registry = nullptr;
}

// Read only when the thread is being ended, so a new value counts from the next endSaveThread on.
void VCloudFlow::setThreadWaitBound(int ms)
{
    g_threadWaitBound = ms;
}

// The flows have the registry as parent and go with it. The save thread has none, so the
// destructor deletes it itself.
VCloudFlow::VCloudFlow()
    : QObject(nullptr),
      m_saveThread(new QThread),
      m_loadStorageFlow(new VLoadStorageFlow(this)),
      m_refreshFolderFlow(new VRefreshFolderFlow(this)),
      m_prepareDownloadFileListFlow(new VPrepareDownloadFileListFlow(this)),
      m_prepareUploadFileListFlow(new VPrepareUploadFileListFlow(this)),
      m_deleteFileOnlyFlow(new VDeleteFileOnlyFlow(this)),
      m_deleteFolderFlow(new VDeleteFolderFlow(this)),
      m_modifyFolderFlow(new VModifyFolderFlow(this)),
      m_addFolderFlow(new VAddFolderFlow(this)),
      m_modifyFileNameFlow(new VModifyFileNameFlow(this)),
      m_deleteFileFlow(new VDeleteFileFlow(this)),
      m_deleteChildFolderAndFileListFlow(new VDeleteChildFolderAndFileListFlow(this)),
      m_getFolderShareInfoFlow(new VGetFolderShareInfoFlow(this)),
      m_setFolderShareInfoFlow(new VSetFolderShareInfoFlow(this)),
      m_activeStorageFlow(new VActiveStorageFlow(this)),
      m_getStorageStatesFlow(new VGetStorageStatesFlow(this)),
      m_moveChildListFlow(new VMoveChildListFlow(this)),
      m_getFileSharePathByUserIdFlow(new VGetFileSharePathByUserIdFlow(this)),
      m_getFileSharePathByGroupIdFlow(new VGetFileSharePathByGroupIdFlow(this)),
      m_updateFilePreviewFlow(new VUpdateFilePreviewFlow(this)),
      m_getChildAllFlow(new VGetChildAllFlow(this)),
      m_getFolderLocationFlow(new VGetFolderLocationFlow(this)),
      m_getFileLocationFlow(new VGetFileLocationFlow(this)),
      m_getFolderShareModeFlow(new VGetFolderShareModeFlow(this)),
      m_copyChildToFlow(new VCopyChildToFlow(this)),
      m_getCompanyStorageFlow(new VGetCompanyStorageFlow(this)),
      m_getCompanyFolderAllFlow(new VGetCompanyFolderAllFlow(this)),
      m_getDepartmentChildListFlow(new VGetDepartmentChildListFlow(this)),
      m_addDepartmentFolderFlow(new VAddDepartmentFolderFlow(this)),
      m_setDepartmentFolderShareInfoFlow(new VSetDepartmentFolderShareInfoFlow(this)),
      m_prepareUploadDepartmentFileListFlow(new VPrepareUploadDepartmentFileListFlow(this)),
      m_modifyFolderByDepartmentFlow(new VModifyFolderByDepartmentFlow(this)),
      m_getAllLeaderByFolderIdFlow(new VGetAllLeaderByFolderIdFlow(this)),
      m_gate(std::make_shared<VSaveGate>()),
      m_stopSaving(std::make_shared<std::atomic<bool>>(false))
{
    // Requests and results cross threads through queued signals, and Qt can copy an argument into
    // such a call only if its type is registered.
    qRegisterMetaType<SaveData>("SaveData");
    m_saveThread->setObjectName(QStringLiteral("CloudSave"));
    // Flows are created here, in their table order, with the registry as parent.
    // An upload preparation refused for its folder reads the folder again.
    VRefreshFolderFlow* refresh = m_refreshFolderFlow;
    // The refresh flow is also the context object, so the connection ends with it and the lambda
    // cannot run on a destroyed flow.
    connect(m_prepareUploadFileListFlow, &VPrepareUploadFileListFlow::refreshFolder, refresh,
            [refresh](VCloudFolder* folder, bool forceRefresh) {
                refresh->execute(folder, forceRefresh, false);
            });
}

// The order matters: a running QThread must not be deleted, and the worker may be deleted from
// here only once its thread has ended. The worker may be gone by then through the finished signal,
// in which case m_worker is null and the delete does nothing.
VCloudFlow::~VCloudFlow()
{
    endSaveThread();
    delete m_worker.data();
    delete m_saveThread;
}

// True when the thread was not running or ended within the bound. The stop flag is shared with the
// worker and is set back to false at the end, so that a worker started later does not find it
// raised.
bool VCloudFlow::endSaveThread()
{
    if (!m_saveThread->isRunning())
        return true;
    // The writes not yet begun past the bound come back failed; the thread
    // never outlives this call, so the cache service may go once it returns.
    const bool inTime =
        VSaveThreadStop::stop(m_saveThread, m_worker.data(), *m_stopSaving, g_threadWaitBound);
    if (!inTime)
        qDebug() << "VCloudFlow::endSaveThread"
                 << "the save thread did not end in" << g_threadWaitBound
                 << "ms; the writes left were dropped";
    *m_stopSaving = false;
    return inTime;
}

// Calling it again is possible: the flows get the new context, and startSaveThread puts a new
// worker in the place of the old one.
void VCloudFlow::init(VCloudUser* user, VCloudAPIService* apiService,
                      VCloudLocalDBService* localDBService, VTolvaneAgent* agent)
{
    m_user = user;
    m_apiService = apiService;
    m_localDBService = localDBService;
    m_agent = agent;
    // Each flow's init with its context goes here, in the registry's init order.
    m_loadStorageFlow->init(user, apiService, localDBService, agent);
    m_refreshFolderFlow->init(user, apiService, agent);
    m_prepareDownloadFileListFlow->init(user, apiService);
    // The preview flow exists since the constructor but gets its own init only further down, so it
    // is not ready for use during this call.
    m_prepareUploadFileListFlow->init(user, apiService, m_updateFilePreviewFlow);
    m_deleteFileOnlyFlow->init(user, apiService);
    m_modifyFileNameFlow->init(user, apiService);
    m_deleteFileFlow->init(user, apiService);
    m_deleteChildFolderAndFileListFlow->init(user, apiService);
    m_addFolderFlow->init(user, apiService);
    m_deleteFolderFlow->init(user, apiService);
    m_modifyFolderFlow->init(user, apiService);
    m_getFolderShareInfoFlow->init(user, apiService);
    m_setFolderShareInfoFlow->init(user, apiService);
    m_activeStorageFlow->init(user, apiService);
    m_getStorageStatesFlow->init(user, apiService);
    m_moveChildListFlow->init(user, apiService);
    m_getFileSharePathByGroupIdFlow->init(user, apiService);
    m_getFileSharePathByUserIdFlow->init(user, apiService);
    m_updateFilePreviewFlow->init(user, apiService);
    m_getChildAllFlow->init(user, apiService);
    m_getFolderLocationFlow->init(user, apiService);
    m_getFileLocationFlow->init(user, apiService);
    m_getFolderShareModeFlow->init(user, apiService);
    m_copyChildToFlow->init(user, apiService);
    m_getCompanyStorageFlow->init(user, apiService);
    m_getCompanyFolderAllFlow->init(user, apiService);
    m_getDepartmentChildListFlow->init(user, apiService);
    m_addDepartmentFolderFlow->init(user, apiService);
    m_setDepartmentFolderShareInfoFlow->init(user, apiService);
    m_prepareUploadDepartmentFileListFlow->init(user, apiService);
    m_modifyFolderByDepartmentFlow->init(user, apiService);
    m_getAllLeaderByFolderIdFlow->init(user, apiService);
    // Comes after the context is stored, because the new worker is given m_localDBService.
    startSaveThread();
}

void VCloudFlow::startSaveThread()
{
    // Made without a parent, since Qt does not move an object that has one to another thread.
    auto* worker = new VSaveWorker(m_localDBService, m_gate, m_stopSaving);
    worker->moveToThread(m_saveThread);
    if (!m_saveThread->isRunning())
        m_saveThread->start(QThread::InheritPriority);
    // One worker receives the requests; an earlier one finishes what it has and goes.
    disconnect(this, &VCloudFlow::saveOperate, nullptr, nullptr);
    // The deletion is posted to the old worker's thread behind the requests already waiting there,
    // so those still run. Its done signal stays connected, and their results reach afterSave.
    if (m_worker)
        m_worker->deleteLater();
    m_worker = worker;
    // Frees the worker when the thread ends, which also turns m_worker null.
    connect(m_saveThread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &VCloudFlow::saveOperate, worker, &VSaveWorker::doWork);
    connect(worker, &VSaveWorker::done, this, &VCloudFlow::afterSave);
}

// The type tells what data holds: 0 a storage row, 1 a folder row, 2 a file row, 3 a FolderId, 4 a
// FileId, 5 a StorageId, 6 an object with a Rows array. Type 7 uses the rows list instead and is
// built in saveRows.
quint64 VCloudFlow::queue(const QJsonObject& data, int type, QList<Written> written,
                          int recordState)
{
    SaveData request;
    request.data = data;
    request.type = type;
    request.recordState = recordState;
    return queue(std::move(request), std::move(written));
}

// Gives the request the next serial and sends it off at once. The returned serial is the one
// afterSave sees again when the write is done.
quint64 VCloudFlow::queue(SaveData request, QList<Written> written)
{
    request.serial = ++m_serial;
    // Stored before the emit, so the entry is there whenever the result comes back.
    if (!written.isEmpty())
        m_written.insert(request.serial, written);
    m_saveQueue.append(std::move(request));
    emit saveOperate(m_saveQueue.takeFirst());
    return m_serial;
}

// A bare row has no tree node behind it, so nothing is put into m_written and a failure shows only
// in saveFinished. The other methods that take a row or an id work the same way.
void VCloudFlow::saveStorage(const QJsonObject& row)
{
    if (!row.isEmpty())
        queue(row, 0);
}

void VCloudFlow::saveFolder(const QJsonObject& row)
{
    if (!row.isEmpty())
        queue(row, 1);
}

void VCloudFlow::saveFile(const QJsonObject& row)
{
    if (!row.isEmpty())
        queue(row, 2);
}

void VCloudFlow::deleteLocalFolder(const QString& folderId)
{
    if (!folderId.isEmpty())
        queue(QJsonObject{{QStringLiteral("FolderId"), folderId}}, 3);
}

void VCloudFlow::deleteLocalFile(const QString& fileId)
{
    if (!fileId.isEmpty())
        queue(QJsonObject{{QStringLiteral("FileId"), fileId}}, 4);
}

void VCloudFlow::deleteLocalStorage(const QString& storageId)
{
    if (!storageId.isEmpty())
        queue(QJsonObject{{QStringLiteral("StorageId"), storageId}}, 5);
}

// Answers 1 for a folder row, 2 for a file row and 0 for a row that is not to be saved. ItemType
// decides when present: 2 gives 2, while 5 gives 0 even if the row has a FileName. Without
// ItemType, a FileName gives 2 and its absence gives 1.
int VCloudFlow::saveKind(const QJsonObject& row)
{
    if (row.isEmpty())
        return 0;
    if (row.contains(QStringLiteral("ItemType"))) {
        const int itemType = row.value(QStringLiteral("ItemType")).toInt();
        return itemType == 1 || itemType == 2 ? itemType : 0;
    }
    return row.contains(QStringLiteral("FileName")) ? 2 : 1;
}

void VCloudFlow::saveItem(const QJsonObject& row, int recordState)
{
    // Kind 0 has to stop here, because queue takes type 0 for a storage row.
    if (const int kind = saveKind(row))
        queue(row, kind, {}, recordState);
}

// The whole list travels as one request with one serial, so it comes back as one result.
void VCloudFlow::saveRows(QVector<SaveRow> rows)
{
    if (rows.isEmpty())
        return;
    SaveData request;
    request.type = 7;
    request.rows = std::move(rows);
    queue(std::move(request));
}

// Writes a file only when it lies in a folder that is itself saved. A file skipped here keeps its
// record state and stays pending.
void VCloudFlow::saveFileItem(VCloudItem* item)
{
    if (!item || !item->parentFolder() || !item->parentFolder()->needSave())
        return;
    const QJsonObject row = item->getInfo();
    // Queued before the state is cleared, because the old record state has to go into the written
    // list for afterSave.
    queue(row, 2, {{item, item->id(), item->recordState()}});
    item->setRecordState(0);
}

void VCloudFlow::saveFolderItem(VCloudFolder* folder)
{
    if (!folder || !folder->needSave())
        return;
    const QJsonObject row = folder->getInfo();
    queue(row, 1, {{folder, folder->id(), folder->recordState()}});
    folder->setRecordState(0);
}

// Writes the storage whether or not it is marked as changed; saveStorageTree does that test before
// calling.
void VCloudFlow::saveStorageItem(VCloudStorage* storage)
{
    if (!storage)
        return;
    const QJsonObject row = storage->getInfo();
    queue(row, 0, {{storage, storage->id(), storage->recordState()}});
    storage->setRecordState(0);
}

// Queues at most two requests, the storage's own row first and then one batch for its items.
// pendingSaveCount must stay in step with this.
void VCloudFlow::saveStorageTree(VCloudStorage* storage)
{
    if (!storage)
        return;
    if (storage->recordState() != 0)
        saveStorageItem(storage);
    saveChangedItems(storage);
}

// Collects the changed folders and files into a single request of type 6, so one serial covers
// them all. afterSave then uses the failed ids to find which of them to mark again.
void VCloudFlow::saveChangedItems(VCloudStorage* storage)
{
    if (!storage)
        return;
    QJsonArray rows;
    QList<Written> written;
    QList<VCloudItem*> changed;
    for (VCloudItem* item : qAsConst(storage->itemMap())) {
        if (!qualifies(item))
            continue;
        // Also takes the folders that are not to be saved: their mark is cleared below although no
        // row goes out, so the next batch does not meet them again.
        changed << item;
        if (goesIntoBatch(item)) {
            rows.append(item->getInfo());
            written.append({item, item->id(), item->recordState()});
        }
    }
    // Done after the walk, over a list of its own, so setRecordState does not run while the
    // storage's item map is being read.
    for (VCloudItem* item : qAsConst(changed))
        item->setRecordState(0);
    if (!rows.isEmpty())
        queue(QJsonObject{{QStringLiteral("Rows"), rows}}, 6, written);
}

// Counts requests, not items: a changed storage with 40 changed files gives 2, the 40 files alone
// give 1, and an unchanged tree gives 0. That is the number of permits the gate has to wait for.
int VCloudFlow::pendingSaveCount(VCloudStorage* storage)
{
    if (!storage)
        return 0;
    int count = storage->recordState() != 0 ? 1 : 0;
    // The batch's own test, needSave included: a folder that is never written gives no permit.
    for (VCloudItem* item : qAsConst(storage->itemMap())) {
        if (qualifies(item) && goesIntoBatch(item))
            return count + 1;
    }
    return count;
}

// Blocks the caller until the writes are through or the time is up, and returns false in the
// second case. Called on the registry's own thread, it returns before afterSave has run for these
// writes, so states of failed rows are restored only later.
bool VCloudFlow::saveStorageTreeAndWait(VCloudStorage* storage, int timeoutMs)
{
    // Counted before saving, since saving clears the marks that the count is based on.
    const int count = pendingSaveCount(storage);
    if (count == 0) {
        // Still needed with nothing to write, as it clears the marks of folders that are not to be
        // saved.
        saveStorageTree(storage);
        return true;
    }
    // Opened before the requests go out, because the worker may finish the first one before wait
    // is reached.
    m_gate->open();
    saveStorageTree(storage);
    const bool done = m_gate->wait(count, timeoutMs);
    m_gate->close();
    if (!done)
        qDebug() << "VCloudFlow::saveStorageTreeAndWait"
                 << "the cache writes did not finish in" << timeoutMs << "ms";
    return done;
}

// With a direct connection the receivers run before this returns and get the pointer itself, so
// the folder must live at least until then.
void VCloudFlow::emitDeleteFolder(VCloudFolder* folder)
{
    emit deleteFolder(folder);
}

void VCloudFlow::emitDeleteFile(VCloudFile* file)
{
    emit deleteFile(file);
}

// Does nothing for null, for a folder, or for a file that is still a local draft. The file goes up
// again from its local path into the folder it lies in.
void VCloudFlow::uploadChangedFile(VCloudItem* item)
{
    auto* file = qobject_cast<VCloudFile*>(item);
    if (!file || file->localState() == 1)
        return;
    m_prepareUploadFileListFlow->execute(file->storage(), file->parentFolder(), file,
                                         file->getLocalPath(), false, false);
}

// Frees at once when every request has come back, otherwise after the last one queued so far. With
// m_serial 12 and m_doneSerial 10 it waits for 12; a request 13 queued later does not delay it,
// but another call made then moves the mark to 13.
void VCloudFlow::releaseHeapAfterSaves()
{
    if (m_doneSerial >= m_serial) {
        VResidentMemory::releaseFreeHeap();
        return;
    }
    m_releaseAfter = m_serial;
}

void VCloudFlow::afterSave(SaveData data)
{
    // The maximum keeps the count from going back if a result with a lower serial comes in later.
    m_doneSerial = qMax(m_doneSerial, data.serial);
    if (m_releaseAfter != 0 && m_doneSerial >= m_releaseAfter) {
        // Set back to 0, which stands for no release wanted, so one call frees the heap once.
        m_releaseAfter = 0;
        VResidentMemory::releaseFreeHeap();
    }
    // Taking the entry out keeps the map from growing. A request queued without nodes has no entry
    // and gives an empty list.
    const QList<Written> written = m_written.take(data.serial);
    for (const Written& w : written) {
        // Skips nodes whose write went through and nodes destroyed in the meantime, whose guarded
        // pointer is null.
        if (!data.failedIds.contains(w.id) || !w.node)
            continue;
        // Only a node nobody has marked since goes back to its pending state.
        if (auto* item = qobject_cast<VCloudItem*>(w.node.data())) {
            // A state of 2 was set to 0 on queueing; after a failure it becomes 2 again and the
            // next batch takes the item. If it was marked 1 meanwhile, the 1 stays.
            if (item->recordState() == 0)
                item->setRecordState(w.recordState);
        } else if (auto* storage = qobject_cast<VCloudStorage*>(w.node.data())) {
            if (storage->recordState() == 0)
                storage->setRecordState(w.recordState);
        }
    }
    // Emitted last, so receivers already see the restored states.
    emit saveFinished(data);
}
