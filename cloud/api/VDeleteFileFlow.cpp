#include "VDeleteFileFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFile.h"
#include "VCloudFlow.h"
#include "VCloudFolder.h"

struct VDeleteFileFlow::Request : VCloudBaseFlow::Record
{
    bool keepLocalCopy = false;
    QString fileId;
    QString storageId;

    VCloudFolder* parent() const { return static_cast<VCloudFolder*>(targets.at(0).data()); }
    VCloudFile* file() const { return static_cast<VCloudFile*>(targets.at(1).data()); }
};

VDeleteFileFlow::Request& VDeleteFileFlow::request(Record& record)
{
    return static_cast<Request&>(record);
}

void VDeleteFileFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setupTree(user, service,
              {"VDeleteFileFlow", "onDeleteFileSuccess", "onDeleteFileError", FailureCode,
               "删除文件失败，可能已被其他人移走或删除，请刷新后重试。", "删除文件超时",
               "删除文件失败，可能已被其他人移走或删除，请刷新后重试。", " --> 重试中, 剩余次数:"},
              SLOT(onDeleteFileSuccess(QJsonObject)),
              SLOT(onDeleteFileError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VDeleteFileFlow::execute(VCloudFile* file, bool keepLocalCopy)
{
    VCloudFolder* parent = file ? file->parentFolder() : nullptr;
    if (!parent || parent->isDeleteFolder())
        return;
    auto record = std::make_shared<Request>();
    record->targets << parent << file;
    record->keepLocalCopy = keepLocalCopy;
    record->fileId = file->id();
    record->storageId = parent->storageId();
    enqueue(record);
}

bool VDeleteFileFlow::stillWanted(Record& record)
{
    return !request(record).parent()->isDeleteFolder();
}

void VDeleteFileFlow::dropQuietly(Record& record)
{
    request(record).file()->setIsDeleting(false);
}

VCloudFolder* VDeleteFileFlow::rightFolder(Record& record)
{
    return request(record).parent();
}

void VDeleteFileFlow::sendRecord(Record& record)
{
    Request& r = request(record);
    if (stillWanted(record) && r.file()->localState() == 1) {
        // Only local: nothing to ask the server.
        const RecordPtr taken = takeHead();
        r.file()->deleteSelf(!r.keepLocalCopy, true);
        emit deleteFileSuccess(QJsonObject());
        doExecute();
        return;
    }
    VCloudTreeFlow::sendRecord(record);
}

void VDeleteFileFlow::sendShareRequest(Record& record, VCloudFolder* folder)
{
    api->getShareItemAuth(folder->storageId(), folder->id(), 2, request(record).file()->id(),
                          &m_listener);
}

void VDeleteFileFlow::sendOperation(Record& record)
{
    api->deleteFile(request(record).storageId, request(record).fileId, &listener);
}

QString VDeleteFileFlow::refusalText(int mode) const
{
    return mode == ItemGoneMode
               ? QStringLiteral("文件未找到，可能已被他人移走或删除，请刷新后重试。")
               : QStringLiteral("您没有删除文件的权限，请联系项目管理员开通。");
}

const char* VDeleteFileFlow::refusalLog() const
{
    return "没有删除文件的权限!";
}

void VDeleteFileFlow::onDeleteFileSuccess(QJsonObject json)
{
    if (!takeOperationReply(json))
        return;
    const RecordPtr record = takeHead();
    Request& r = request(*record);
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    if (VCloudFile* file = r.file())
        file->emitDeleteFileSuccess();
    VCloudFolder* parent = r.parent();
    stampFolder(parent, data);
    VCloudFlow::instance()->deleteLocalFile(r.fileId);
    if (VCloudFile* file = r.file())
        file->deleteSelf(!r.keepLocalCopy, true);
    emit deleteFileSuccess(data);
    doExecute();
}

void VDeleteFileFlow::recordFailed(Record& record, int code, const QString& error,
                                   const QString& data)
{
    Request& r = request(record);
    VCloudFile* file = r.file();
    // A deletion that keeps the copy ends quietly whatever went wrong.
    if (!r.keepLocalCopy) {
        QString text = error;
        if (failureSource() == VHttpJsonListener::ServerSource && code == 1)
            text = QStringLiteral("服务器上未找到此文件，可能上传失败或者已被删除。");
        // The file stays: the server may still hold it (also after a time-out).
        if (file->parentFolder())
            file->emitDeleteFileError(code, text);
        r.parent()->emitDeleteFileError(code, text);
        emit deleteFileError(code, text, data.toUtf8());
    }
    file->setIsDeleting(false);
}

void VDeleteFileFlow::handleCancelled()
{
    // The cancelled deletion ends quietly; the others go on.
    dropHeadQuietly();
}

void VDeleteFileFlow::onDeleteFileError(int errorSource, int code, QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteFileFlow::onConnectionTimeout()
{
    handleTimeout();
}
