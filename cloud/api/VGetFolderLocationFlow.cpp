#include "VGetFolderLocationFlow.h"

#include "VCloudAPIService.h"

void VGetFolderLocationFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetFolderLocationFlow", "onGetFolderLocationSuccess", "onGetFolderLocationError",
           FailureCode, "获取父项目录列表失败", "获取父项目录列表超时", "获取父项目录列表失败",
           " --> 尝试重新获取父项目录列表, 剩余次数:"},
          SLOT(onGetFolderLocationSuccess(QJsonObject)),
          SLOT(onGetFolderLocationError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetFolderLocationFlow::sendLocation(const Request& request)
{
    api->getFolderLocation(request.storageId, request.id, &m_listener);
}

void VGetFolderLocationFlow::emitSuccess(const QJsonObject& json, const QString& id,
                                         const QString& companyId)
{
    emit getFolderLocationSuccess(json, id, companyId);
}

void VGetFolderLocationFlow::emitError(int code, const QString& error, const QString& data,
                                       const QString& id)
{
    emit getFolderLocationError(code, error, data, id);
}

void VGetFolderLocationFlow::onGetFolderLocationSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetFolderLocationFlow::onGetFolderLocationError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetFolderLocationFlow::onConnectionTimeout()
{
    handleTimeout();
}
