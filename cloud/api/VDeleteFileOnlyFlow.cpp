#include "VDeleteFileOnlyFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"

// The parent is the only object the request needs; the file is only told.
struct VDeleteFileOnlyFlow::Request : VCloudBaseFlow::Record
{
    QPointer<VCloudFile> file;
    QString fileId;

    VCloudFolder* parent() const { return static_cast<VCloudFolder*>(targets.at(0).data()); }
};

VDeleteFileOnlyFlow::Request& VDeleteFileOnlyFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

void VDeleteFileOnlyFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VDeleteFileOnlyFlow", "onDeleteFileOnlySuccess", "onDeleteFileOnlyError",
               FailureCode, "删除服务器文件失败", "删除服务器文件超时", "删除服务器文件失败",
               " --> 重试中, 剩余次数:"},
              SLOT(onDeleteFileOnlySuccess(QJsonObject)),
              SLOT(onDeleteFileOnlyError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeout()));
}

void VDeleteFileOnlyFlow::execute(VCloudFile* file)
{
    if (!file)
        return;
    VCloudFolder* parent = file->parentFolder();
    if (parent && parent->isDeleteFolder())
        return;
    auto record = std::make_shared<Request>();
    // Without a parent the record is refused like one whose parent went away.
    record->targets << parent;
    record->file = file;
    record->fileId = file->id();
    enqueue(record);
}

void VDeleteFileOnlyFlow::dropQuietly(Record& record)
{
    if (VCloudFile* file = request(record).file)
        file->setIsDeleting(false);
}

VCloudFolder* VDeleteFileOnlyFlow::rightFolder(Record& record)
{
    return request(record).parent();
}

void VDeleteFileOnlyFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    api->getShareItemAuth(folder->storageId(), folder->id(), 2, request(record).fileId,
                          &m_listener);
}

void VDeleteFileOnlyFlow::sendOperation(Record& record)
{
    api->deleteFileOnly(request(record).parent()->storageId(), request(record).fileId, &listener);
}

QString VDeleteFileOnlyFlow::refusalText(int mode) const
{
    return mode == ItemGoneMode
               ? QStringLiteral("文件未找到，可能已被他人移走或删除，请刷新后重试。")
               : QStringLiteral("您没有删除服务器文件的权限，请联系项目管理员开通。");
}

const char* VDeleteFileOnlyFlow::refusalLog() const
{
    return "没有删除服务器文件的权限!";
}

void VDeleteFileOnlyFlow::onDeleteFileOnlySuccess(QJsonObject json)
{
    if (!takeOperationReply(json))
        return;
    const RecordPtr record = takeHead();
    Request& r = request(*record);
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    VCloudFlow::instance()->deleteLocalFile(r.fileId);
    VCloudFolder* parent = r.parent();
    stampFolder(parent, data);
    emit deleteFileOnlySuccess(data);
    doExecute();
}

void VDeleteFileOnlyFlow::recordFailed(Record& record, int code, const QString& error,
                                       const QString& data)
{
    emit deleteFileOnlyError(code, error, data.toUtf8());
    dropQuietly(record);
}

void VDeleteFileOnlyFlow::handleCancelled()
{
    // The cancelled deletion ends quietly; the others go on.
    dropHeadQuietly();
}

void VDeleteFileOnlyFlow::onDeleteFileOnlyError(int errorSource, int code, QString error,
                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteFileOnlyFlow::onConnectionTimeout()
{
    handleTimeout();
}
