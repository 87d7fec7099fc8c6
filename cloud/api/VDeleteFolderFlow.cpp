#include "VDeleteFolderFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"

struct VDeleteFolderFlow::Request : VCloudBaseFlow::Record
{
    QString folderId;
    QString folderStorageId;

    VCloudFolder* parent() const { return static_cast<VCloudFolder*>(targets.at(0).data()); }
    VCloudFolder* folder() const { return static_cast<VCloudFolder*>(targets.at(1).data()); }
};

VDeleteFolderFlow::Request& VDeleteFolderFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

void VDeleteFolderFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VDeleteFolderFlow", "onDeleteFolderSuccess", "onDeleteFolderError", FailureCode,
               "删除目录失败，可能服务器此目录已经被删除，请重新刷新。", "删除目录超时",
               "删除目录失败，可能服务器此目录已经被删除，请重新刷新。", " --> 重试中, 剩余次数:"},
              SLOT(onDeleteFolderSuccess(QJsonObject)),
              SLOT(onDeleteFolderError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeout()));
}

void VDeleteFolderFlow::execute(VCloudFolder* parent, VCloudFolder* folder)
{
    if (!parent || !folder)
        return;
    auto record = std::make_shared<Request>();
    record->targets << parent << folder;
    record->folderId = folder->id();
    record->folderStorageId = folder->storageId();
    enqueue(record);
}

bool VDeleteFolderFlow::stillWanted(Record& record)
{
    return !request(record).parent()->isDeleteFolder();
}

void VDeleteFolderFlow::dropQuietly(Record& record)
{
    request(record).folder()->setIsDeleting(false);
}

VCloudFolder* VDeleteFolderFlow::rightFolder(Record& record)
{
    return request(record).parent();
}

void VDeleteFolderFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    api->getShareItemAuth(folder->storageId(), folder->id(), 1, request(record).folder()->id(),
                          &m_listener);
}

void VDeleteFolderFlow::sendOperation(Record& record)
{
    api->deleteFolder(request(record).folderStorageId, request(record).folderId, &listener);
}

QString VDeleteFolderFlow::refusalText(int mode) const
{
    return mode == ItemGoneMode
               ? QStringLiteral("目录未找到，可能已被他人移走或删除，请刷新后重试。")
               : QStringLiteral("您没有删除目录的权限，请联系项目管理员开通。");
}

const char* VDeleteFolderFlow::refusalLog() const
{
    return "没有删除目录的权限!";
}

void VDeleteFolderFlow::onDeleteFolderSuccess(QJsonObject json)
{
    if (!takeOperationReply(json))
        return;
    const RecordPtr record = takeHead();
    Request& r = request(*record);
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    VCloudFolder* folder = r.folder();
    folder->emitDeleteFileSuccess();
    VCloudFolder* parent = r.parent();
    stampFolder(parent, data);
    VCloudFlow::instance()->deleteLocalFolder(r.folderId);
    folder->deleteSelf(true, true);
    emit deleteFolderSuccess();
    doExecute();
}

void VDeleteFolderFlow::recordFailed(Record& record, int code, const QString& error,
                                     const QString& data)
{
    emit deleteFolderError(code, error, data.toUtf8());
    Request& r = request(record);
    VCloudFolder* folder = r.folder();
    folder->setIsDeleting(false);
    if (folder->parentFolder())
        folder->emitDeleteFileError(code, error);
    r.parent()->emitDeleteFileError(code, error);
}

void VDeleteFolderFlow::handleCancelled()
{
    // The cancelled deletion ends quietly; the others go on.
    dropHeadQuietly();
}

void VDeleteFolderFlow::onDeleteFolderError(int errorSource, int code, QString error,
                                            QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteFolderFlow::onConnectionTimeout()
{
    handleTimeout();
}
