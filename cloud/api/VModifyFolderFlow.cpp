#include "VModifyFolderFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"
#include "VCloudStorage.h"

struct VModifyFolderFlow::Request : VCloudBaseFlow::Record
{
    QString oldName;

    VCloudStorage* storage() const { return static_cast<VCloudStorage*>(targets.at(0).data()); }
    VCloudFolder* folder() const { return static_cast<VCloudFolder*>(targets.at(1).data()); }
};

VModifyFolderFlow::Request& VModifyFolderFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

void VModifyFolderFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VModifyFolderFlow", "onModifyFolderSuccess", "onModifyFolderError", FailureCode,
               "修改目录名失败", "修改目录名超时", "修改目录名失败", " --> 重试中, 剩余次数:"},
              SLOT(onModifyFolderSuccess(QJsonObject)),
              SLOT(onModifyFolderError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeout()));
    // The folder hears a server -1 as it came; the flow signal maps it itself.
    setServerFailureMapped(false);
}

void VModifyFolderFlow::execute(VCloudStorage* storage, VCloudFolder* folder, QString oldName)
{
    if (!storage || !folder)
        return;
    const int status = folder->itemStatus();
    if (status == 1 || status == 2 || status == 7)
        return;
    folder->setItemStatus(2);
    auto record = std::make_shared<Request>();
    record->targets << storage << folder;
    record->oldName = oldName;
    enqueue(record);
}

void VModifyFolderFlow::restore(Request& r)
{
    VCloudFolder* folder = r.folder();
    VCloudStorage* storage = r.storage();
    folder->setItemStatus(0);
    folder->setLocalState(0);
    storage->removePathsUnder(folder);
    folder->rename(r.oldName);
    storage->registerSubtree(folder);
}

bool VModifyFolderFlow::stillWanted(Record& record)
{
    return request(record).folder()->parentFolder() != nullptr;
}

void VModifyFolderFlow::dropQuietly(Record& record)
{
    restore(request(record));
}

VCloudFolder* VModifyFolderFlow::rightFolder(Record& record)
{
    return request(record).folder()->parentFolder();
}

void VModifyFolderFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    VCloudFolder* renamed = request(record).folder();
    api->getShareItemAuth(folder->storageId(), folder->id(), renamed->itemType(), renamed->id(),
                          &m_listener);
}

void VModifyFolderFlow::sendOperation(Record& record)
{
    VCloudFolder* folder = request(record).folder();
    api->modifyFolder(folder->storageId(), folder->id(), folder->name(), &listener);
}

QString VModifyFolderFlow::refusalText(int mode) const
{
    return mode == ItemGoneMode
               ? QStringLiteral("目录未找到，可能已被他人移走或删除，请刷新后重试。")
               : QStringLiteral("您没有修改目录名的权限，请联系项目管理员开通。");
}

const char* VModifyFolderFlow::refusalLog() const
{
    return "没有修改目录名的权限!";
}

void VModifyFolderFlow::onModifyFolderSuccess(QJsonObject json)
{
    if (!takeStepReply(json, true))
        return;
    const RecordPtr record = takeHead();
    VCloudFolder* folder = request(*record).folder();
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    QJsonObject row = data;
    folder->setItemStatus(0);
    folder->setLocalState(0);
    folder->updateInfo(row);
    folder->emitmodifyFolderSuccess();
    if (VCloudFolder* parent = folder->parentFolder()) {
        stampFolder(parent, row);
    }
    row.insert(QStringLiteral("RecordState"), 2);
    if (folder->needSave())
        VCloudFlow::instance()->saveFolder(row);
    emit modifyFolderSuccess(data);
    doExecute();
}

void VModifyFolderFlow::recordFailed(Record& record, int code, const QString& error,
                                     const QString& data)
{
    const bool serverFailure = code == -1 && failureSource() == VHttpJsonListener::ServerSource;
    if (serverFailure)
        emit modifyFolderError(FailureCode, QStringLiteral("修改目录名失败"), data.toUtf8());
    else
        emit modifyFolderError(code, error, data.toUtf8());
    restore(request(record));
    // The folder hears the code as received, a server -1 included.
    request(record).folder()->emitmodifyFolderError(code, error);
}

void VModifyFolderFlow::handleCancelled()
{
    // Every rename that will not be asked any more is undone, quietly.
    cancelAllQuietly();
}

void VModifyFolderFlow::onModifyFolderError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyFolderFlow::onConnectionTimeout()
{
    handleTimeout();
}
