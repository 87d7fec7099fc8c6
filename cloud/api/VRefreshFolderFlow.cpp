#include "VRefreshFolderFlow.h"

#include <QDebug>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <utility>

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudRow.h"
#include "VCloudStorage.h"
#include "VCloudUser.h"
#include "VGetDepartmentChildListFlow.h"
#include "VGetFolderShareInfoFlow.h"
#include "VLoadStorageFlow.h"
#include "VRedaction.h"
#include "VSqlConditions.h"
#include "VTolvaneAgent.h"
#include "VUtils.h"

namespace {
const char* kFailureText = "刷新目录失败，可能此目录已经被其他人删除。";

enum FolderTypes
{
    ProjectRoot = 4,
    DepartmentRoot = 6,
    ProjectMoreRoot = 11,
    Project = 12,
    ProjectTop = 21,
    Department = 22,
    Common = 99
};

enum ChildFlags
{
    FolderChilds = 1,
    FileChilds = 2,
    AllChilds = 3
};

QJsonArray rowsOf(const QJsonObject& data)
{
    return data.value(QLatin1String("Rows")).toArray();
}

VCloudFolder* folderOf(const QPointer<QObject>& target)
{
    return static_cast<VCloudFolder*>(target.data());
}

QJsonObject projectData(VTolvaneAgent* agent, const QString& projectId)
{
    return agent ? agent->getProjectData(projectId) : QJsonObject();
}
}  // namespace

struct VRefreshFolderFlow::Refresh : VCloudBaseFlow::Record
{
    int folderVersionNo = 0;
    int fileVersionNo = 0;
    int childFlags = 0;
    bool isFileLocation = false;
    bool force = false;
    // The folder's own record came from the server (its versions are in the fields above).
    bool recordFetched = false;

    VCloudFolder* folder() const { return folderOf(targets.first()); }
};

void VRefreshFolderFlow::init(VCloudUser* user, VCloudAPIService* service, VTolvaneAgent* bridge)
{
    agent = bridge;
    setup(user, service,
          {"VRefreshFolderFlow", "onGetFolderSuccess", "onRefreshFolderError", FailureCode,
           kFailureText, "网络不稳定，刷新目录超时，请检查网络后重新登录。", "操作失败",
           " --> 重试中, 剩余次数:"},
          SLOT(onGetFolderSuccess(QJsonObject)),
          SLOT(onRefreshFolderError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
    setRetryEnabled(false);
    if (!stepListener(ChildStep)) {
        addStep(&childListener, SLOT(onGetChildsSuccess(QJsonObject)),
                SLOT(onRefreshFolderError(int, int, QString, QByteArray)));
        addStep(&shareListener, SLOT(onGetSharesSuccess(QJsonObject)),
                SLOT(onRefreshFolderError(int, int, QString, QByteArray)));
    }
}

void VRefreshFolderFlow::execute(VCloudFolder* folder, bool forceRefresh, bool isFileLocation)
{
    if (!folder || folder->folderType() == ProjectMoreRoot)
        return;
    const int type = folder->folderType();
    if (folder->localState() == 1 && type != DepartmentRoot && type != Project &&
        type != ProjectTop && type != Department)
        return;
    auto refresh = std::make_shared<Refresh>();
    refresh->targets << folder;
    refresh->force = forceRefresh;
    refresh->isFileLocation = isFileLocation;
    enqueue(refresh);
}

VRefreshFolderFlow::Refresh* VRefreshFolderFlow::current() const
{
    return head<Refresh>();
}

void VRefreshFolderFlow::sendRecord(Record& record)
{
    auto& refresh = static_cast<Refresh&>(record);
    VCloudFolder* folder = refresh.folder();
    if (folder->folderType() == DepartmentRoot) {
        // A department root has no record of its own to compare.
        refresh.childFlags = FolderChilds;
        goToStep(ChildStep);
        return;
    }
    const int type = folder->folderType();
    // The folder type is our own number; only the id or source id is a literal.
    const QString conditions =
        folder->localState() == 1 && (type == Department || type == ProjectTop)
            ? VSqlConditions(QStringLiteral("FolderType = %1 and SourceId = ").arg(type) +
                             QStringLiteral("%1"))
                  .arg(folder->sourceId())
                  .toString()
            : VSqlConditions(QStringLiteral("Id = %1")).arg(folder->id()).toString();
    if (conditions.isEmpty()) {
        failNow(VHttpJsonListener::ServerSource, -1, QStringLiteral("参数不合法"),
                QByteArray("操作失败"));
        return;
    }
    api->getFolderList(conditions, &m_listener);
}

void VRefreshFolderFlow::sendStep(int step)
{
    Refresh* refresh = current();
    VCloudFolder* folder = refresh->folder();
    if (step == ShareStep) {
        api->getProjectShareFolderList(folder->sourceId(), &shareListener);
        return;
    }
    const int type = folder->folderType();
    if (type == DepartmentRoot) {
        api->getCompanyFolderAll(folder->sourceId(), &childListener);
        return;
    }
    if (type == Department) {
        VGetDepartmentChildListFlow::send(api, folder, &childListener);
        return;
    }
    switch (refresh->childFlags) {
        case FolderChilds:
            api->getChildFolderList(folder->storageId(), folder->id(), folder->orderField(),
                                    folder->orderMode(), QString(), 0, 0, &childListener);
            break;
        case FileChilds:
            api->getChildFileList(folder->storageId(), folder->id(), folder->orderField(),
                                  folder->orderMode(), QString(), 0, 0, &childListener);
            break;
        default:
            api->getChildFolderAndFileList(folder->storageId(), folder->id(), folder->orderField(),
                                           folder->orderMode(), 0, 0, &childListener);
            break;
    }
}

void VRefreshFolderFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    // Every answer is handled in its own slot.
    Q_UNUSED(record)
    Q_UNUSED(json)
}

void VRefreshFolderFlow::finish(bool ok)
{
    const RecordPtr record = takeHead();
    auto* refresh = static_cast<Refresh*>(record.get());
    if (ok && refresh && refresh->alive())
        emit refreshFolderSuccess(refresh->folder(), refresh->isFileLocation);
    doExecute();
}

void VRefreshFolderFlow::handOverToParent(VCloudFolder* folder)
{
    VCloudFolder* parent = folder->parentFolder();
    takeHead();
    if (parent)
        execute(parent, true, false);
    doExecute();
}

bool VRefreshFolderFlow::usesShareList(VCloudFolder* folder) const
{
    VCloudStorage* storage = folder->storage();
    if (!storage || storage->state() != 1)
        return true;
    const QString userId = cloudUser ? cloudUser->id() : QString();
    return folder->createPersonId() != userId && folder->folderState() != 3;
}

void VRefreshFolderFlow::setVersions(VCloudFolder* folder)
{
    const Refresh* refresh = current();
    if (!refresh || !refresh->recordFetched)
        return;
    // The setters never lower a version.
    folder->setFolderVersionNo(refresh->folderVersionNo);
    folder->setFileVersionNo(refresh->fileVersionNo);
}

void VRefreshFolderFlow::onGetFolderSuccess(QJsonObject json)
{
    // A failed reply is a failure, never a sign that the folder is gone.
    if (!takeStepReply(json, true))
        return;
    Refresh* refresh = current();
    VCloudFolder* folder = refresh->folder();
    const int type = folder->folderType();
    const QJsonObject row = VUtils::getFirstRow(json);
    if (row.isEmpty()) {
        if (type == Department) {
            folder->setLocalState(1);
            refresh->childFlags = AllChilds;
            goToStep(ChildStep);
            return;
        }
        if (type == ProjectTop) {
            const QJsonObject project = projectData(agent, folder->sourceId());
            if (!project.isEmpty()) {
                folder->clearChilds(true);
                folder->resetProjectFolder(project);
                goToStep(ShareStep);
                return;
            }
        }
        if (folder->localState() == 1) {
            finish(true);
            return;
        }
        // Gone on the server.
        QPointer<VCloudFolder> guard(folder);
        VCloudFlow* registry = VCloudFlow::instance();
        registry->deleteLocalFolder(folder->id());
        registry->emitDeleteFolder(folder);
        takeHead();
        emit refreshFolderError(
            guard.data(), FailureCode, QString::fromUtf8(kFailureText),
            VRedaction::redactText(QString::fromUtf8(VUtils::toJsonBytes(json))));
        doExecute();
        return;
    }

    refresh->folderVersionNo = VCloudRow::number(row, "FolderVersionNo");
    refresh->fileVersionNo = VCloudRow::number(row, "FileVersionNo");
    refresh->recordFetched = true;
    const int localFolderVersion = folder->folderVersionNo();
    const int localFileVersion = folder->fileVersionNo();
    if (refresh->force || folder->versionNo() < VCloudRow::number(row, "VersionNo")) {
        if (!applyFolderRow(folder, row))
            return;
    } else if (folder->folderState() == 1 && folder->shareCount() == 0) {
        VCloudFlow::instance()->getFolderShareInfoFlow()->execute(folder);
    }
    if (folder->folderType() == ProjectTop && usesShareList(folder)) {
        goToStep(ShareStep);
        return;
    }
    if (folder->folderType() == Department) {
        refresh->childFlags = AllChilds;
        goToStep(ChildStep);
        return;
    }
    const int childState = folder->childUpdateState();
    const bool folderRose = refresh->folderVersionNo > localFolderVersion;
    const bool fileRose = refresh->fileVersionNo > localFileVersion;
    if (refresh->force || childState == 0 || (folderRose && fileRose))
        refresh->childFlags = AllChilds;
    else if (childState == 2 || folderRose)
        refresh->childFlags = FolderChilds;
    else if (childState == 1 || fileRose)
        refresh->childFlags = FileChilds;
    else
        refresh->childFlags = 0;
    if (refresh->childFlags == 0) {
        finish(true);
        return;
    }
    goToStep(ChildStep);
}

bool VRefreshFolderFlow::applyFolderRow(VCloudFolder* folder, const QJsonObject& row)
{
    VCloudStorage* storage = folder->storage();
    const QString storageId = storage ? storage->id() : QString();
    if (folder->folderType() == ProjectTop && folder->localState() == 1 &&
        storageId != VCloudRow::text(row, "StorageId")) {
        // Another user's folder of the project: the local project folder stays as it is.
        if (folder->storageId() == storageId) {
            const QJsonObject project = projectData(agent, folder->sourceId());
            if (!project.isEmpty())
                folder->resetProjectFolder(project);
        }
        return true;
    }
    if (folder->folderState() >= 3 && VCloudRow::number(row, "FolderState") != 1) {
        // The owner stopped sharing.
        if (folder->folderType() == ProjectTop) {
            const QJsonObject project = projectData(agent, folder->sourceId());
            if (!project.isEmpty()) {
                folder->clearChilds(true);
                folder->resetProjectFolder(project);
                return true;
            }
            folder->clearChilds(true);
            folder->resetFolderState();
            handOverToParent(folder);
            return false;
        }
        VCloudFolder* parent = folder->parentFolder();
        if (!parent || !parent->beShared()) {
            folder->clearChilds(true);
            folder->resetFolderState();
            handOverToParent(folder);
            return false;
        }
    }
    if (folder->folderType() == ProjectTop) {
        // A project folder keeps the project's name.
        QJsonObject named = row;
        named.insert(QStringLiteral("FolderName"), folder->name());
        updateFolderInfo(folder, named);
    } else {
        updateFolderInfo(folder, row);
    }
    return true;
}

void VRefreshFolderFlow::updateFolderInfo(VCloudFolder* folder, const QJsonObject& row)
{
    folder->updateInfo(row);
    if (VCloudRow::number(row, "FolderState") == 1)
        VCloudFlow::instance()->getFolderShareInfoFlow()->execute(folder);
}

void VRefreshFolderFlow::onGetChildsSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    Refresh* refresh = current();
    VCloudFolder* folder = refresh->folder();
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    switch (folder->folderType()) {
        case ProjectRoot:
            if (refresh->force && agent)
                VCloudFlow::instance()->getLoadStorageFlow()->doLoadProjectList(
                    folder->storage(), agent->getProjectListData());
            mergeProjectFolders(data);
            return;
        case DepartmentRoot:
            folder->setProjectGroupIds(VCloudRow::text(data, "MyGroupIds"));
            break;
        case ProjectTop:
            folder->setProjectGroupIds(VCloudRow::text(data, "MyGroupIds"));
            if (usesShareList(folder)) {
                // The folder came to use the share list while its children were asked for.
                goToStep(ShareStep);
                return;
            }
            break;
        default:
            break;
    }
    mergeLater(rowsOf(data));
}

void VRefreshFolderFlow::mergeLater(QJsonArray rows)
{
    // Merged once this answer's slot has returned: the rows are then held by
    // this array alone, and each goes as soon as it is merged.
    std::weak_ptr<Record> head = records().first();
    QMetaObject::invokeMethod(
        this,
        [this, head, rows = std::move(rows)]() mutable {
            const RecordPtr record = head.lock();
            if (!record || records().isEmpty() || records().first() != record)
                return;
            if (!record->alive()) {
                takeHead();
                doExecute();
                return;
            }
            mergeChildren(std::move(rows));
        },
        Qt::QueuedConnection);
}

VCloudFolder* VRefreshFolderFlow::placeFolder(VCloudFolder* folder, QJsonObject& row,
                                              bool keepSharedInParent, bool* created)
{
    *created = false;
    VCloudStorage* storage = folder->storage();
    const QString id = VCloudRow::text(row, "Id");
    VCloudFolder* known = storage ? storage->getFolder(id) : nullptr;
    if (known) {
        VCloudFolder* oldParent = known->parentFolder();
        if (oldParent != folder) {
            const int oldType = oldParent ? oldParent->folderType() : 0;
            // A folder the user shares stays listed in its own parent.
            const bool stays = keepSharedInParent && oldParent &&
                               VCloudRow::number(row, "FolderState") == 1 &&
                               (oldType == ProjectTop || oldType == DepartmentRoot ||
                                oldParent->id() == VCloudRow::text(row, "ParentId"));
            if (!stays) {
                if (oldParent)
                    oldParent->removeFolder(known);
                known->setShowName(QString());
                if (!folder->getChild(id))
                    folder->addFolder(known);
            }
        }
        updateFolderInfo(known, row);
        row.insert(QStringLiteral("RecordState"), 4);
        return known;
    }
    row.insert(QStringLiteral("ChildUpdateState"), 0);
    VCloudFolder* child = folder->createFolder(row);
    child->setChildUpdateState(0);
    folder->addFolder(child);
    if (VCloudRow::number(row, "FolderState") == 1)
        VCloudFlow::instance()->getFolderShareInfoFlow()->execute(child);
    row.insert(QStringLiteral("RecordState"), 4);
    *created = true;
    return child;
}

void VRefreshFolderFlow::takeShare(VCloudFolder* folder, const QJsonObject& row)
{
    folder->setOwnerId(VCloudRow::text(row, "UserId"));
    folder->setStorageId(VCloudRow::text(row, "StorageId"));
    folder->setFolderState(3);
    int mode = VCloudRow::number(row, "ShareMode");
    VCloudStorage* storage = folder->storage();
    if ((!storage || storage->storageType() != 2) && folder->getProjectMemberType() == 4)
        mode = 1;
    folder->updateShareMode(mode);
}

void VRefreshFolderFlow::removeChild(VCloudFolder* folder, const QString& id)
{
    VCloudItem* item = folder->getChild(id);
    if (!item)
        return;
    VCloudFlow* registry = VCloudFlow::instance();
    if (auto* file = qobject_cast<VCloudFile*>(item)) {
        registry->deleteLocalFile(id);
        registry->emitDeleteFile(file);
    } else if (auto* child = qobject_cast<VCloudFolder*>(item)) {
        registry->deleteLocalFolder(id);
        registry->emitDeleteFolder(child);
    }
}

void VRefreshFolderFlow::mergeChildren(QJsonArray rows)
{
    Refresh* refresh = current();
    VCloudFolder* folder = refresh->folder();
    VCloudStorage* storage = folder->storage();
    VCloudFlow* registry = VCloudFlow::instance();
    QSet<QString> stale;
    if (refresh->childFlags & FolderChilds) {
        for (VCloudFolder* child : folder->folderList()) {
            if (folder->folderType() == ProjectTop && child->folderState() == 3)
                continue;
            stale.insert(child->id());
        }
    }
    if (refresh->childFlags & FileChilds) {
        for (VCloudFile* file : folder->fileList())
            stale.insert(file->id());
    }
    bool folderAdded = false;
    const int answered = rows.size();
    {
        VCloudFolder::Adding adding(folder);
        QVector<SaveRow> saves;
        const auto save = [&saves, registry](const QJsonObject& row, int recordState) {
            if (const int kind = VCloudFlow::saveKind(row))
                saves.append({row, kind, recordState});
            if (saves.size() >= VCloudFlow::BatchRows)
                registry->saveRows(std::exchange(saves, {}));
        };
        for (int i = 0; i < rows.size(); ++i) {
            QJsonObject row = rows.at(i).toObject();
            rows.replace(i, QJsonValue());
            const QString id = VCloudRow::text(row, "Id");
            if (id.isEmpty())
                continue;
            const int itemType = VCloudItem::getItemType(row);
            if (itemType == VCloudItem::FolderItem || itemType == VCloudItem::OtherItem) {
                if (VCloudRow::number(row, "FolderType") == 3)
                    continue;
                bool created = false;
                VCloudFolder* child = placeFolder(folder, row, true, &created);
                if (created)
                    folderAdded = true;
                else
                    stale.remove(id);
                if (VCloudRow::number(row, "ShareMode") > 0)
                    takeShare(child, row);
                if (child->needSave())
                    save(row, -1);
                continue;
            }
            VCloudFile* file = storage ? storage->getFile(id) : nullptr;
            if (file) {
                if (file->parentFolder() != folder) {
                    if (VCloudFolder* oldParent = file->parentFolder())
                        oldParent->removeFile(file);
                    folder->addFile(file);
                }
                int recordState = -1;
                if (file->isCached()) {
                    emit refreshLocalFile(file, row);
                } else {
                    file->fillInfo(row);
                    recordState = 2;
                }
                stale.remove(id);
                if (folder->needSave())
                    save(row, recordState);
            } else {
                folder->addFileFromJson(row, true);
                // The state goes beside the row: inserted, it would copy every row of the answer.
                if (folder->needSave())
                    save(row, 4);
            }
        }
        rows = QJsonArray();
        registry->saveRows(std::move(saves));
        for (const QString& id : qAsConst(stale)) {
            VCloudItem* item = folder->getChild(id);
            if (!item || item->parentFolder() != folder)
                continue;
            // Local uploads still cached, and uploads in progress, stay.
            if ((item->localState() == 1 || item->localState() == 2) && item->isCached())
                continue;
            if (item->isUploading())
                continue;
            removeChild(folder, id);
        }
    }
    folder->setChildUpdateState(3);
    if (folderAdded) {
        folder->setUpdateState(2);
        folder->setRecordState(4);
        registry->saveFolderItem(folder);
    }
    if (answered >= VCloudFlow::LargeAnswerRows)
        registry->releaseHeapAfterSaves();
    setVersions(folder);
    finish(true);
}

void VRefreshFolderFlow::mergeProjectFolders(const QJsonObject& data)
{
    VCloudFolder* root = current()->folder();
    VCloudFlow* registry = VCloudFlow::instance();
    QMap<QString, VCloudFolder*> projects;
    VLoadStorageFlow::doFillProjects(root, projects, "VRefreshFolderFlow::doFillProjects");
    const QString userId = cloudUser ? cloudUser->id() : QString();
    for (const QJsonValue& value : rowsOf(data)) {
        QJsonObject row = value.toObject();
        const QString projectId = VCloudRow::text(row, "SourceId");
        VCloudFolder* folder = projects.value(projectId, nullptr);
        if (!folder || folder->createPersonId() != userId)
            continue;
        row.insert(QStringLiteral("RecordState"), folder->localState() == 1 ? 4 : 2);
        row.insert(QStringLiteral("FolderName"), folder->name());
        folder->updateInfo(row);
        root->setChildUpdateState(0);
        row.insert(QStringLiteral("ChildUpdateState"), 0);
        registry->saveFolder(row);
        projects.remove(projectId);
    }
    for (auto it = projects.cbegin(); it != projects.cend(); ++it) {
        VCloudFolder* folder = it.value();
        if (folder->localState() == 1 || folder->folderState() == 3)
            continue;
        // Bound to a server folder that is gone.
        registry->deleteLocalFolder(folder->id());
        const QJsonObject project = projectData(agent, folder->sourceId());
        if (!project.isEmpty()) {
            folder->clearChilds(true);
            folder->resetProjectFolder(project);
        } else {
            registry->emitDeleteFolder(folder);
        }
    }
    setVersions(root);
    finish(true);
}

void VRefreshFolderFlow::onGetSharesSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    VCloudFolder* folder = current()->folder();
    QPointer<VCloudFolder> guard(folder);
    mergeShareFolders(folder, json.value(QLatin1String("Data")).toObject());
    if (guard)
        setVersions(folder);
    finish(true);
}

void VRefreshFolderFlow::mergeShareFolders(VCloudFolder* folder, const QJsonObject& data)
{
    QSet<QString> stale;
    if (usesShareList(folder)) {
        for (VCloudItem* child : folder->childList())
            stale.insert(child->id());
    } else {
        for (VCloudFolder* child : folder->folderList()) {
            if (child->folderState() == 3)
                stale.insert(child->id());
        }
    }
    bool refreshAgain = false;
    bool ownFolderListed = false;
    for (const QJsonValue& value : rowsOf(data)) {
        QJsonObject row = value.toObject();
        const QString id = VCloudRow::text(row, "Id");
        if (VCloudItem::getItemType(row) != VCloudItem::FolderItem || id.isEmpty())
            continue;
        VCloudFolder* target = nullptr;
        if (VCloudRow::number(row, "FolderType") == ProjectTop) {
            // The project's own folder, shared into the project by its owner.
            target = folder;
            ownFolderListed = true;
            if (folder->folderState() != 3)
                refreshAgain = true;
            row.insert(QStringLiteral("FolderName"), folder->name());
            updateFolderInfo(folder, row);
        } else {
            bool created = false;
            target = placeFolder(folder, row, false, &created);
            if (!created)
                stale.remove(id);
        }
        takeShare(target, row);
        if (target->folderType() != ProjectTop) {
            // The owner's name in the project.
            const QString projectId =
                target->sourceId().isEmpty() ? folder->sourceId() : target->sourceId();
            const QString owner =
                agent ? agent->getMemberName(projectId, target->ownerId()) : QString();
            target->setShowName(target->name() + QStringLiteral("[%1]").arg(owner));
        }
    }
    if (!ownFolderListed && folder->folderState() == 3) {
        const QJsonObject project = projectData(agent, folder->sourceId());
        if (!project.isEmpty()) {
            folder->resetProjectFolder(project);
            refreshAgain = true;
        }
    }
    for (const QString& id : qAsConst(stale))
        removeChild(folder, id);
    if (refreshAgain)
        execute(folder, true, false);
}

void VRefreshFolderFlow::reportError(int code, const QString& error, const QString& data)
{
    // The signal carries the folder: sent from recordFailed.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VRefreshFolderFlow::recordFailed(Record& record, int code, const QString& error,
                                      const QString& data)
{
    auto& refresh = static_cast<Refresh&>(record);
    VCloudFolder* folder = refresh.folder();
    emit refreshFolderError(folder, code, error, data);
    if (code != ParentRefreshCode || failureSource() != VHttpJsonListener::ServerSource)
        return;
    // An ordinary folder hands its refresh to its parent, forced, in its own place.
    VCloudFolder* parent = folder->parentFolder();
    if (folder->folderType() != Common || !parent)
        return;
    auto instead = std::make_shared<Refresh>(refresh);
    instead->targets = {parent};
    instead->force = true;
    instead->folderVersionNo = 0;
    instead->fileVersionNo = 0;
    instead->childFlags = 0;
    instead->recordFetched = false;
    pushFront(instead);
}

void VRefreshFolderFlow::handleCancelled()
{
    // Every queued refresh whose folder lives hears of it once.
    const QList<RecordPtr> dropped = records();
    VCloudBaseFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        if (record->alive())
            emit refreshFolderError(static_cast<Refresh*>(record.get())->folder(), FailureCode,
                                    QString::fromUtf8(kFailureText), QStringLiteral("操作失败"));
    }
}

void VRefreshFolderFlow::onRefreshFolderError(int errorSource, int code, QString error,
                                              QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRefreshFolderFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}
