#include "VAddFolderFlow.h"

#include "VAddDepartmentFolderFlow.h"
#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"

struct VAddFolderFlow::Request : VCloudBaseFlow::Record
{
    QPointer<VCloudStorage> storage;
    QString localPath;
    int flag = 0;

    VCloudFolder* parent() const { return static_cast<VCloudFolder*>(targets.at(0).data()); }
    VCloudFolder* folder() const { return static_cast<VCloudFolder*>(targets.at(1).data()); }
};

namespace {
const int ProjectTopType = 21;
const int DepartmentType = 22;
// A folder made for naming in place.
const int NameInPlaceStatus = 1;

// Not on the server: a local-only folder the user can rename or delete.
void leaveLocal(VCloudFolder* folder)
{
    folder->setLocalState(1);
    folder->setItemStatus(0);
}
}  // namespace

VAddFolderFlow::Request& VAddFolderFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

void VAddFolderFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VAddFolderFlow", "onAddFolderSuccess", "onAddFolderError", FailureCode,
               "添加目录失败", "添加目录超时", "添加目录失败", " --> 重新尝试添加目录, 剩余次数:"},
              SLOT(onAddFolderSuccess(QJsonObject)),
              SLOT(onAddFolderError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
    // The data of a server -1 is what came.
    setServerFailureMapped(false);
}

void VAddFolderFlow::execute(VCloudStorage* storage, VCloudFolder* parent, VCloudFolder* folder,
                             const QString& localPath, int flag)
{
    if (!parent || !folder || parent->isDeleteFolder() || folder->isDeleteFolder())
        return;
    folder->setItemStatus(2);
    auto record = std::make_shared<Request>();
    record->targets << parent << folder;
    record->storage = storage;
    record->localPath = localPath;
    record->flag = flag;
    enqueue(record);
}

void VAddFolderFlow::dropQuietly(Record& record)
{
    leaveLocal(request(record).folder());
}

VCloudFolder* VAddFolderFlow::rightFolder(Record& record)
{
    return request(record).parent();
}

void VAddFolderFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    Q_UNUSED(record)
    api->getFolderShareMode(folder->storageId(), folder->sourceId(), folder->id(), QString(),
                            &m_listener);
}

void VAddFolderFlow::sendOperation(Record& record)
{
    VCloudFolder* parent = request(record).parent();
    const QString name = request(record).folder()->name();
    switch (parent->folderType()) {
        case ProjectTopType:
            api->addProjectFolder(parent->storageId(), parent->id(), name, parent->sourceId(),
                                  parent->name(), parent->createPersonId(), &listener);
            break;
        case DepartmentType:
            VAddDepartmentFolderFlow::send(api, parent, name, &listener);
            break;
        default:
            api->addFolder(parent->storageId(), parent->id(), name, &listener);
            break;
    }
}

QString VAddFolderFlow::refusalText(int mode) const
{
    Q_UNUSED(mode)
    return QStringLiteral("您没有添加目录的权限，请联系项目管理员开通。");
}

const char* VAddFolderFlow::refusalLog() const
{
    return "没有添加目录的权限!";
}

void VAddFolderFlow::onAddFolderSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    const RecordPtr record = takeHead();
    Request& r = request(*record);
    VCloudFolder* parent = r.parent();
    VCloudFolder* folder = r.folder();
    VCloudFlow* registry = VCloudFlow::instance();
    QJsonObject data = json.value(QLatin1String("Data")).toObject();
    const bool parentMade = data.contains(QLatin1String("Parent"));
    if (parentMade) {
        // The server made the parent too (a project's folder on the fly).
        QJsonObject parentRow = data.value(QLatin1String("Parent")).toObject();
        parent->setItemStatus(0);
        parent->setLocalState(0);
        parent->fillInfo(parentRow);
        parentRow.insert(QStringLiteral("RecordState"), 1);
        if (parent->needSave())
            registry->saveFolder(parentRow);
    }
    folder->setItemStatus(0);
    folder->setLocalState(0);
    folder->fillInfo(data);
    data.insert(QStringLiteral("RecordState"), 1);
    if (folder->needSave())
        registry->saveFolder(data);
    if (!parentMade)
        stampFolder(folder->parentFolder() ? folder->parentFolder() : parent, data);
    // Named in place only once the server has it.
    if (folder->hasFileStatus(NameInPlaceStatus)) {
        folder->emitRename();
        folder->setFileStatusOff(NameInPlaceStatus);
    }
    emit addFolderSuccess(folder, r.localPath);
    doExecute();
}

void VAddFolderFlow::recordFailed(Record& record, int code, const QString& error,
                                  const QString& data)
{
    Request& r = request(record);
    int shown = code;
    QString text = error;
    if (failureSource() == VHttpJsonListener::ServerSource && code == -1) {
        shown = FailureCode;
        text = QStringLiteral("添加目录失败");
    }
    leaveLocal(r.folder());
    if (failureSource() == VHttpJsonListener::NetworkSource)
        r.parent()->emitaddFolderError(NoConnectionCode,
                                       QStringLiteral("连接服务器失败,请您检查网络情况或稍候再试"));
    else
        r.parent()->emitaddFolderError(shown, text);
    emit addFolderError(shown, text, data.toUtf8());
}

void VAddFolderFlow::handleCancelled()
{
    // Every folder that will not be asked for stays local.
    cancelAllQuietly();
}

void VAddFolderFlow::onAddFolderError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VAddFolderFlow::onConnectionTimeout()
{
    handleTimeout();
}
