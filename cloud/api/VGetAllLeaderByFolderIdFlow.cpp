#include "VGetAllLeaderByFolderIdFlow.h"

#include "VCloudAPIService.h"

void VGetAllLeaderByFolderIdFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetAllLeaderByFolderIdFlow", "onGetAllLeaderByFolderIdSuccess",
           "onGetAllLeaderByFolderIdError", FailureCode, "获取部门领导列表失败",
           "获取部门领导列表超时", "获取部门领导列表失败", " --> 尝试重新获取列表, 剩余次数:"},
          SLOT(onGetAllLeaderByFolderIdSuccess(QJsonObject)),
          SLOT(onGetAllLeaderByFolderIdError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetAllLeaderByFolderIdFlow::execute(QString companyId, QString folderId, QString fileId)
{
    if (companyId.isEmpty() || folderId.isEmpty())
        return;
    auto record = std::make_shared<Request>();
    record->fileId = fileId;
    record->companyId = companyId;
    record->folderId = folderId;
    enqueue(record);
}

void VGetAllLeaderByFolderIdFlow::sendRecord(Record& record)
{
    const auto& r = static_cast<Request&>(record);
    api->getAllLeaderByFolderId(r.companyId, r.folderId, &m_listener);
}

void VGetAllLeaderByFolderIdFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    const auto& r = static_cast<Request&>(record);
    emit getAllLeaderByFolderIdSuccess(json, r.companyId, r.folderId, r.fileId);
}

void VGetAllLeaderByFolderIdFlow::reportError(int code, const QString& error, const QString& data)
{
    // Sent from recordFailed with the question's ids.
    Q_UNUSED(code)
    Q_UNUSED(error)
    Q_UNUSED(data)
}

void VGetAllLeaderByFolderIdFlow::recordFailed(Record& record, int code, const QString& error,
                                               const QString& data)
{
    const auto& r = static_cast<Request&>(record);
    emit getAllLeaderByFolderIdError(code, error, data, r.folderId, r.fileId);
}

void VGetAllLeaderByFolderIdFlow::handleCancelled()
{
    // Every waiting question hears of it, in order.
    const QList<RecordPtr> dropped = records();
    VCloudBaseFlow::handleCancelled();
    for (const RecordPtr& record : dropped) {
        const auto* r = static_cast<Request*>(record.get());
        emit getAllLeaderByFolderIdError(5, m_cancelError, m_cancelData, r->folderId, r->fileId);
    }
}

void VGetAllLeaderByFolderIdFlow::onGetAllLeaderByFolderIdSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetAllLeaderByFolderIdFlow::onGetAllLeaderByFolderIdError(int errorSource, int code,
                                                                QString error, QByteArray data)
{
    m_cancelError = error;
    m_cancelData = QString::fromUtf8(data);
    handleError(errorSource, code, error, data);
}

void VGetAllLeaderByFolderIdFlow::onConnectionTimeout()
{
    handleTimeout();
}
