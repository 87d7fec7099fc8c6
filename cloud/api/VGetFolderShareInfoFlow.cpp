#include "VGetFolderShareInfoFlow.h"

#include <QJsonArray>

#include "VCloudAPIService.h"
#include "VCloudFolder.h"

void VGetFolderShareInfoFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetFolderShareInfoFlow", "onGetFolderShareInfoSuccess", "onGetFolderShareInfoError",
           FailureCode, "获取目录共享信息失败", "获取目录共享信息超时", "获取目录共享信息失败",
           " --> 重试中, 剩余次数:"},
          SLOT(onGetFolderShareInfoSuccess(QJsonObject)),
          SLOT(onGetFolderShareInfoError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetFolderShareInfoFlow::execute(QObject* folder)
{
    if (!qobject_cast<VCloudFolder*>(folder))
        return;
    auto record = std::make_shared<Record>();
    record->targets << folder;
    enqueue(record);
}

void VGetFolderShareInfoFlow::sendRecord(Record& record)
{
    auto* folder = static_cast<VCloudFolder*>(record.targets.first().data());
    api->getFolderShareInfo(folder->storageId(), folder->id(), &m_listener);
}

void VGetFolderShareInfoFlow::reportSuccess(Record& record, const QJsonObject& json)
{
    auto* folder = static_cast<VCloudFolder*>(record.targets.first().data());
    const QJsonObject data = json.value(QLatin1String("Data")).toObject();
    folder->mergeShareInfos(data.value(QLatin1String("Rows")).toArray());
    folder->updateShareState();
    emit getFolderShareInfoSuccess(folder);
}

void VGetFolderShareInfoFlow::reportError(int code, const QString& error, const QString& data)
{
    emit getFolderShareInfoError(code, error, data);
}

void VGetFolderShareInfoFlow::onGetFolderShareInfoSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetFolderShareInfoFlow::onGetFolderShareInfoError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetFolderShareInfoFlow::onConnectionTimeout()
{
    handleTimeout();
}
