/*
 * Builds the folder tree of one storage in steps driven by replies. execute() asks for the storage
 * record; if the cached record agrees with it, the tree and files are read from the local
 * database, otherwise the server's folder list is requested and saved. Both ways end in finish(),
 * which merges the project list and reports success. The two listeners share one error slot and
 * one timer, and the storage pointer, the last server row and the retry flag carry state between
 * the steps.
 */
#include "VLoadStorageFlow.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>

#include "VAncestorPath.h"
#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudLocalDBService.h"
#include "VCloudRow.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VRedaction.h"
#include "VTolvaneAgent.h"
#include "VUtils.h"

namespace {
// Serves both as the default for a missing StorageType and as the key for cache lookups, so the
// two must stay equal.
const int PersonalStorage = 1;
const int LoadingStatus = 2;
const int LoadedStatus = 3;
const int ProjectRootType = 4;
const int ProjectMoreRootType = 11;
const int GuestMemberType = 4;
// Compared with module numbers, while ProjectMoreRootType, which has the same value, is compared
// with folder types; the two are not interchangeable.
const int DocumentLibraryModule = 11;

// A missing or non-array Rows gives an empty array, so callers need only check the size.
QJsonArray rowsOf(const QJsonObject& data)
{
    return data.value(QLatin1String("Rows")).toArray();
}

// JSON text for logs and error signals, passed through redactText() first.
QString compact(const QJsonObject& json)
{
    return VRedaction::redactText(VUtils::toJsonString(json));
}

// A guest sees a project only with its document library (or no module list).
bool guestTakesProject(const QJsonObject& row)
{
    const QString modules = VCloudRow::text(row, "PlatformModule");
    if (modules.isEmpty())
        return true;
    // "3;11" is accepted at its second part and "3;7" is refused. A part that is not a number sets
    // ok to false and is passed over.
    for (const QString& part : modules.split(QLatin1Char(';'))) {
        bool ok = false;
        if (part.trimmed().toInt(&ok) == DocumentLibraryModule && ok)
            return true;
    }
    return false;
}

// A row without the field counts as 1. Booleans become 1 or 0, and other values are read as
// numbers.
int attentionOf(const QJsonObject& row)
{
    if (!row.contains(QLatin1String("Attention")))
        return 1;
    const QJsonValue value = row.value(QLatin1String("Attention"));
    return value.isBool() ? (value.toBool() ? 1 : 0) : VCloudRow::number(row, "Attention");
}
}  // namespace

VLoadStorageFlow::VLoadStorageFlow(QObject* parent) : VBaseFlow(parent) {}

VLoadStorageFlow::~VLoadStorageFlow()
{
    // Disconnected before the abort, so an error signal raised by aborting cannot reach a
    // half-destroyed flow.
    storageListener.disconnect(this);
    folderListener.disconnect(this);
    storageListener.abortRequest();
    folderListener.abortRequest();
}

void VLoadStorageFlow::init(VCloudUser* user, VCloudAPIService* apiService,
                            VCloudLocalDBService* database, VTolvaneAgent* bridge)
{
    cloudUser = user;
    api = apiService;
    cloudDatabase = database;
    agent = bridge;
    // Qt::UniqueConnection keeps a second init() from connecting the slots twice, which would
    // handle each reply two times.
    connect(&storageListener, &VHttpJsonListener::returnSuccess, this,
            &VLoadStorageFlow::onGetStorageInfoSuccess, Qt::UniqueConnection);
    connect(&folderListener, &VHttpJsonListener::returnSuccess, this,
            &VLoadStorageFlow::onGetStorageFixFoldersSuccess, Qt::UniqueConnection);
    connect(&storageListener, &VHttpJsonListener::returnError, this,
            &VLoadStorageFlow::onGetStorageError, Qt::UniqueConnection);
    connect(&folderListener, &VHttpJsonListener::returnError, this,
            &VLoadStorageFlow::onGetStorageError, Qt::UniqueConnection);
}

void VLoadStorageFlow::execute(VCloudStorage* target)
{
    if (!target)
        return;
    storage = target;
    // Each load has its own retries and its own second look at the cache.
    resetRetries();
    m_catalogueAskedAgain = false;
    // Set before the request goes out, and replaced by LoadedStatus in finish().
    storage->setStorageStatus(LoadingStatus);
    requestStorage();
}

void VLoadStorageFlow::requestStorage()
{
    if (!api)
        return;
    // A restart may come while a folder list is still under way; its reply would belong to the
    // earlier attempt.
    cancelRequest(&folderListener);
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    api->getStorage(&storageListener);
}

bool VLoadStorageFlow::currentAnswer(const char* slot, const QByteArray& data)
{
    // sender() is null or another type when the slot was not invoked by a listener; then only the
    // storage pointer is checked. When a success slot calls onGetStorageError() directly, sender()
    // is still the listener and the check simply runs again.
    auto* listener = qobject_cast<VHttpJsonListener*>(sender());
    if ((listener && !listener->isCurrentReply()) || !storage) {
        logLateAnswer(slot, data);
        return false;
    }
    return true;
}

void VLoadStorageFlow::onGetStorageInfoSuccess(QJsonObject json)
{
    if (!currentAnswer("VLoadStorageFlow::onGetStorageInfoSuccess", VUtils::toJsonBytes(json)))
        return;
    if (!VUtils::isSuccess(json)) {
        // Passed on as a server error, which is reported at once and not retried. The error slot
        // stops the timer itself.
        onGetStorageError(VHttpJsonListener::ServerSource,
                          json.value(QLatin1String("Code")).toInt(),
                          json.value(QLatin1String("Error")).toString(), VUtils::toJsonBytes(json));
        return;
    }
    stopTimeout();
    QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        emit loadStorageError(StorageInfoError, QStringLiteral("获取云文件信息失败"),
                              compact(json));
        return;
    }
    const QString userId = cloudUser ? cloudUser->id() : QString();
    // The cache finds a storage by these two columns.
    if (!row.contains(QLatin1String("UserId")))
        row.insert(QStringLiteral("UserId"), userId);
    if (!row.contains(QLatin1String("StorageType")))
        row.insert(QStringLiteral("StorageType"), PersonalStorage);
    // Kept for loadFromCache(), which falls back to it when the catalogue cannot be read a second
    // time.
    m_serverRow = row;

    const QJsonObject cached =
        cloudDatabase ? cloudDatabase->loadStorage(userId, PersonalStorage) : QJsonObject();
    if (!cached.isEmpty()) {
        const QString cachedId = VCloudRow::text(cached, "Id");
        // Both Id and State must agree. With cached State 1 and server State 2, for example, the
        // same Id is not enough: the local copy is deleted and the tree is loaded from the server.
        if (cachedId == VCloudRow::text(row, "Id") &&
            VCloudRow::number(cached, "State") == VCloudRow::number(row, "State")) {
            // Filled first, because loadFromCache() looks up the catalogue by storage->id().
            storage->fillStorageInfo(row);
            loadFromCache();
            return;
        }
        // Deleted by the cached id, which may differ from the id the server has just sent.
        VCloudFlow::instance()->deleteLocalStorage(cachedId);
        storage->clear();
    }
    loadFromServer(row);
}

// Saves the storage record, then asks for its folders. The row is a copy, so the columns added
// here do not reach m_serverRow.
void VLoadStorageFlow::loadFromServer(QJsonObject row)
{
    row.insert(QStringLiteral("UpdateState"), 0);
    storage->fillStorageInfo(row);
    // Read back from the storage, so it has to come after fillStorageInfo().
    row.insert(QStringLiteral("CacheRoot"), storage->cacheRoot());
    row.insert(QStringLiteral("RecordState"), 4);
    VCloudFlow::instance()->saveStorage(row);
    // The storage reply stopped the timer, so the second request needs its own start.
    startTimeout(this, SLOT(onInnerConnectionTimeOut()));
    api->getStorageFolderList(storage->id(), &folderListener);
}

void VLoadStorageFlow::onGetStorageFixFoldersSuccess(QJsonObject json)
{
    if (!currentAnswer("VLoadStorageFlow::onGetStorageFixFoldersSuccess",
                       VUtils::toJsonBytes(json)))
        return;
    if (!VUtils::isSuccess(json)) {
        onGetStorageError(VHttpJsonListener::ServerSource,
                          json.value(QLatin1String("Code")).toInt(),
                          json.value(QLatin1String("Error")).toString(), VUtils::toJsonBytes(json));
        return;
    }
    stopTimeout();
    const QJsonArray rows = rowsOf(json.value(QLatin1String("Data")).toObject());
    // Two roots and at least one folder are needed; with fewer there is no tree to build.
    if (rows.size() < 3) {
        qDebug() << "云存储目录结构有问题，Id：" << storage->id();
        emit loadStorageError(FixFoldersError, QStringLiteral("获取云文件目录失败"), compact(json));
        return;
    }
    VCloudFlow* registry = VCloudFlow::instance();
    // Row 0 is the absolute root, row 1 the storage root.
    QJsonObject rootRow = rows.at(1).toObject();
    rootRow.insert(QStringLiteral("UpdateState"), 2);
    rootRow.insert(QStringLiteral("ChildUpdateState"), 3);
    // The tree gets the row before RecordState is added, so that column goes only to the saved
    // copy.
    storage->loadRoot(rootRow);
    rootRow.insert(QStringLiteral("RecordState"), 4);
    registry->saveFolder(rootRow);

    // Rows are attached through this path, so a parent has to come before its children. A row
    // whose parent is not found is logged, deleted locally and skipped, while the rest of the tree
    // still loads.
    VAncestorPath ancestors;
    ancestors.path.append(storage->root());
    for (int i = 2; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (VCloudRow::number(row, "RootType") == 3)
            continue;
        const bool projectRoot = VCloudRow::number(row, "FolderType") == ProjectRootType;
        // A folder of type 4 gets UpdateState 0 and ChildUpdateState 2; the other folders get 2
        // and 3.
        row.insert(QStringLiteral("UpdateState"), projectRoot ? 0 : 2);
        row.insert(QStringLiteral("ChildUpdateState"), projectRoot ? 2 : 3);
        const QString id = VCloudRow::text(row, "Id");
        const QString parentId = VCloudRow::text(row, "ParentId");
        const int at = ancestors.find(parentId);
        if (at < 0) {
            qDebug().noquote() << "加载云存储目录树出错！找不到父节点，目录Id：" << id
                               << "；父目录Id:" << parentId << compact(json);
            registry->deleteLocalFolder(id);
            continue;
        }
        ancestors.place(at, ancestors.path.at(at)->addFolderFromJson(row));
        row.insert(QStringLiteral("RecordState"), 4);
        registry->saveFolder(row);
    }
    finish();
}

// Drops the stored copy and the tree in memory together. The id is read before clear() empties the
// storage.
void VLoadStorageFlow::discardCache()
{
    VCloudFlow::instance()->deleteLocalStorage(storage->id());
    storage->clear();
}

// Rebuilds the tree from the local catalogue. A failed read is tried again through a new storage
// request, whereas a catalogue with a broken root is discarded before starting over.
void VLoadStorageFlow::loadFromCache()
{
    const QString userId = cloudUser ? cloudUser->id() : QString();
    const QJsonObject cached = cloudDatabase->loadStorage(userId, PersonalStorage);
    const QString cacheRoot = VCloudRow::text(cached, "CacheRoot");
    if (!cacheRoot.isEmpty())
        storage->setCacheRoot(cacheRoot);

    const QJsonObject catalogue = cloudDatabase->loadCatalogs(storage->id());
    if (catalogue.isEmpty()) {
        // The read failed: ask once more, then take the server's tree.
        if (!m_catalogueAskedAgain) {
            // Set before asking again, so a catalogue that keeps failing leads to one extra
            // request and not to an endless loop.
            m_catalogueAskedAgain = true;
            requestStorage();
            return;
        }
        qDebug() << "VLoadStorageFlow::loadFromCache"
                 << "缓存目录读取失败，从服务器加载，Id：" << storage->id();
        // m_serverRow already holds the current record, so the folder list can be requested
        // without asking for the storage again.
        discardCache();
        loadFromServer(m_serverRow);
        return;
    }
    const QJsonArray rows = rowsOf(catalogue);
    // Unlike an empty object, this is a catalogue that was read but holds no usable tree. The size
    // check also keeps index 1 valid below.
    if (rows.size() < 2) {
        qDebug() << "加载缓存目录树出错！找不到缓存根目录，Id：" << storage->id();
        discardCache();
        requestStorage();
        return;
    }
    // The absolute root may or may not be cached. Folder types 1, 2, 4 give index 1 and the loop
    // starts at row 2; types 2, 4 give index 0 and it starts at row 1.
    int rootIndex = VCloudRow::number(rows.at(0).toObject(), "FolderType") == 1 ? 1 : 0;
    const QJsonObject rootRow = rows.at(rootIndex).toObject();
    if (VCloudRow::number(rootRow, "FolderType") != 2) {
        qDebug().noquote() << "缓存数据出错，找不到缓存根目录，从服务器加载" << compact(rootRow);
        discardCache();
        requestStorage();
        return;
    }
    VCloudFlow* registry = VCloudFlow::instance();
    storage->loadRoot(rootRow);
    VAncestorPath ancestors;
    ancestors.path.append(storage->root());
    for (int i = rootIndex + 1; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (VCloudRow::number(row, "RootType") == 3)
            continue;
        const QString id = VCloudRow::text(row, "Id");
        // Tested before the parent lookup, so such a row is removed from the database whether or
        // not its parent is present.
        if (VCloudRow::number(row, "FolderState") >= 3) {
            qDebug().noquote() << "共享目录不能保存到本地，清除错误数据：" << compact(row);
            registry->deleteLocalFolder(id);
            continue;
        }
        const QString parentId = VCloudRow::text(row, "ParentId");
        const int at = ancestors.find(parentId);
        if (at < 0) {
            qDebug().noquote() << "加载缓存目录树出错！找不到父节点，目录Id：" << id
                               << "；父目录Id:" << parentId << compact(row);
            registry->deleteLocalFolder(id);
            continue;
        }
        VCloudFolder* folder = ancestors.path.at(at)->addFolderFromJson(row);
        ancestors.place(at, folder);
        // Files are read once the folder is in the tree, because they are added to that folder
        // object.
        loadCachedFiles(folder);
    }
    finish();
}

void VLoadStorageFlow::loadCachedFiles(VCloudFolder* folder)
{
    const QString folderPath = folder->getLocalPath();
    // Read a page at a time: a folder of any size costs its files, not their text and
    // tree too. The folder places the files in its own order.
    const int page = 5 * VCloudFlow::BatchRows;
    int read = 0;
    // Stays alive for the whole loop, so all pages are added under one Adding scope, which ends on
    // the early return too.
    VCloudFolder::Adding adding(folder);
    for (int offset = 0;; offset += page) {
        // An empty object is a failed read; a folder without files comes back as an object with no
        // rows.
        const QJsonObject files = cloudDatabase->loadFilePage(folder->id(), offset, page);
        if (files.isEmpty()) {
            emit loadStorageError(CachedFilesError, QStringLiteral("获取云文件文件失败"),
                                  QStringLiteral("操作失败"));
            return;
        }
        const QJsonArray rows = rowsOf(files);
        read += rows.size();
        for (const QJsonValue& value : rows) {
            const QJsonObject row = value.toObject();
            const int localState = VCloudRow::number(row, "LocalState");
            // A draft or a failed upload is shown only while its local file is there.
            if (localState == 1 || localState == 2) {
                const QString name = VCloudRow::text(row, "FileName");
                if (folderPath.isEmpty() || name.isEmpty() ||
                    !QFileInfo::exists(folderPath + QLatin1Char('/') + name))
                    continue;
            }
            // A file written between two pages may move from one to the next.
            if (offset > 0 && folder->getChild(VCloudRow::text(row, "Id")))
                continue;
            folder->addFileFromJson(row, false);
        }
        // A short page is the last one. If the files fill a page exactly, one more read returns no
        // rows and ends the loop.
        if (rows.size() < page)
            break;
    }
    // The count includes rows that were skipped, since they were read as well.
    if (read >= VCloudFlow::LargeAnswerRows)
        VCloudFlow::instance()->releaseHeapAfterSaves();
}

void VLoadStorageFlow::finish()
{
    // Without an agent the merge runs with an empty project list.
    doLoadProjectList(storage, agent ? agent->getProjectListData() : QJsonObject());
    // The merge emits signals, and a receiver may destroy the storage; the QPointer is null then.
    if (!storage)
        return;
    storage->setStorageStatus(LoadedStatus);
    emit loadStorageSuccess();
}

// Treats the list as complete: known projects are updated, new ones are created, and those not in
// it are removed. An empty list therefore removes every project in the map.
void VLoadStorageFlow::doLoadProjectList(VCloudStorage* target, QJsonObject projectList)
{
    if (!target)
        return;
    VCloudFolder* projectRoot = target->getFolderByType(ProjectRootType);
    if (!projectRoot) {
        qDebug() << "项目文件根节点不存在";
        return;
    }
    // Holds the existing folders by project id. Each match is taken out, so what is left after the
    // loop is no longer listed.
    QMap<QString, VCloudFolder*> map;
    doFillProjects(projectRoot, map);
    for (const QJsonValue& value : rowsOf(projectList)) {
        const QJsonObject row = value.toObject();
        // A skipped project stays in the map, so a folder it already has is removed at the end.
        if (VCloudRow::number(row, "MemberType") == GuestMemberType && !guestTakesProject(row))
            continue;
        const int attention = attentionOf(row);
        const QString id = VCloudRow::text(row, "Id");
        VCloudFolder* folder = map.value(id, nullptr);
        if (folder) {
            const QString name = VCloudRow::text(row, "Name");
            folder->rename(name.isEmpty() ? QStringLiteral("（空）") : name);
            // Only a change matters: going from 0 to 1 adds the folder to the project root if it
            // is not directly there, while going from 1 to 0 just stores the value.
            if (attention != folder->projectFolderAttention()) {
                folder->setProjectFolderAttention(attention);
                if (attention != 0 && folder->parentFolder() != projectRoot)
                    projectRoot->addFolder(folder);
            }
            map.remove(id);
            continue;
        }
        VCloudFolder* created = projectRoot->createProjectFolder(row);
        projectRoot->addFolder(created);
        target->emitProjectFolderAdded(id);
    }
    VCloudFlow* registry = VCloudFlow::instance();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The local record goes first, while the folder can still be read; receivers of the signal
        // may drop it.
        registry->deleteLocalFolder(it.value()->id());
        registry->emitDeleteFolder(it.value());
    }
}

void VLoadStorageFlow::doFillProjects(VCloudFolder* folder, QMap<QString, VCloudFolder*>& map,
                                      const char* caller)
{
    if (!folder ||
        (folder->folderType() != ProjectRootType && folder->folderType() != ProjectMoreRootType))
        return;
    // The last child is handled apart because it may be the node of type 11, which is not a
    // project. Children P1, P2 and that node give n = 3: the loop takes P1 and P2, and the node is
    // left out.
    const int n = folder->folderCount();
    if (n == 0)
        return;
    for (int i = 0; i < n - 1; ++i) {
        VCloudFolder* child = folder->folders(i);
        if (!child || child->sourceId().isEmpty()) {
            qDebug() << caller << "子目录为空，需要检查：" << folder->name() << i;
            continue;
        }
        map.insert(child->sourceId(), child);
    }
    VCloudFolder* last = folder->folders(n - 1);
    if (last && last->folderType() != ProjectMoreRootType)
        map.insert(last->sourceId(), last);
}

void VLoadStorageFlow::onGetStorageError(int errorSource, int code, QString error, QByteArray data)
{
    if (!currentAnswer("VLoadStorageFlow::onGetStorageError", data))
        return;
    stopTimeout();
    // The server did answer, so asking again is not tried. Code -1 is replaced by this flow's own
    // code and text.
    if (errorSource == VHttpJsonListener::ServerSource) {
        if (code == -1)
            emit loadStorageError(StorageInfoError, QStringLiteral("获取云文件信息失败"),
                                  QStringLiteral("操作失败"));
        else
            emit loadStorageError(code, error, VRedaction::redactText(QString::fromUtf8(data)));
        return;
    }
    // Ends with the timer stopped, without a retry or a signal.
    if (code == 5)
        return;
    // The callback may run after this flow is gone, so it holds a guarded pointer and checks it
    // before use.
    QPointer<VLoadStorageFlow> self(this);
    checkRetry(code, [] { return true; }, [self, code, error](bool retry) {
        if (!self || !self->storage)
            return;
        if (retry) {
            qDebug() << "VLoadStorageFlow::onGetStorageError"
                     << " --> 重试中, 剩余次数:" << self->retriesLeft();
            // A retry starts at the storage record even if the folder list failed, so the cache
            // comparison is made afresh.
            self->requestStorage();
            return;
        }
        emit self->loadStorageError(code, error, QStringLiteral("网络异常"));
    });
}

// One timer covers both requests, so both listeners are cancelled whichever was waiting. A timeout
// is reported directly, without checkRetry().
void VLoadStorageFlow::onInnerConnectionTimeOut()
{
    stopTimeout();
    // Only this flow's requests; other flows on the storage service go on.
    cancelRequest(&storageListener);
    cancelRequest(&folderListener);
    emit loadStorageError(TimeoutCode, QStringLiteral("获取云存储信息超时"),
                          QStringLiteral("获取云存储信息信息失败"));
}
