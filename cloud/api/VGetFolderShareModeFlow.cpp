#include "VGetFolderShareModeFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFolder.h"

void VGetFolderShareModeFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetFolderShareModeFlow", "onGetFolderShareModeSuccess", "onGetFolderShareModeError",
           FailureCode, "获取目录共享权限失败", "获取目录共享权限超时", "获取目录共享权限失败",
           " --> 尝试重新获取目录权限, 剩余次数:"},
          SLOT(onGetFolderShareModeSuccess(QJsonObject)),
          SLOT(onGetFolderShareModeError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetFolderShareModeFlow::execute(QObject* folder, QString id)
{
    if (!qobject_cast<VCloudFolder*>(folder))
        return;
    auto record = std::make_shared<ShareModeRequest>();
    record->targets << folder;
    record->id = id;
    enqueue(record);
}

void VGetFolderShareModeFlow::sendRecord(Record& record)
{
    auto* folder = static_cast<VCloudFolder*>(record.targets.first().data());
    api->getFolderShareMode(folder->storageId(), folder->sourceId(), folder->id(), QString(),
                            &m_listener);
}

void VGetFolderShareModeFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    emit getFolderShareModeSuccess(json, static_cast<ShareModeRequest&>(record).id);
}

void VGetFolderShareModeFlow::reportError(int code, const QString& error, const QString& data)
{
    emit getFolderShareModeError(code, error, data);
}

void VGetFolderShareModeFlow::onGetFolderShareModeSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetFolderShareModeFlow::onGetFolderShareModeError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetFolderShareModeFlow::onConnectionTimeout()
{
    handleTimeout();
}
