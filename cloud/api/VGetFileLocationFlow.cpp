#include "VGetFileLocationFlow.h"

#include "VCloudAPIService.h"

void VGetFileLocationFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetFileLocationFlow", "onGetFileLocationSuccess", "onGetFileLocationError",
           FailureCode, "获取文件父项目录列表失败", "获取文件父项目录列表超时",
           "获取文件父项目录列表失败", " --> 尝试重新获取文件父项目录列表, 剩余次数:"},
          SLOT(onGetFileLocationSuccess(QJsonObject)),
          SLOT(onGetFileLocationError(int, int, QString, QByteArray)), SLOT(onConnectionTimeout()));
}

void VGetFileLocationFlow::sendLocation(const Request& request)
{
    api->getFileLocation(request.storageId, request.id, &m_listener);
}

void VGetFileLocationFlow::emitSuccess(const QJsonObject& json, const QString& id,
                                       const QString& companyId)
{
    emit getFileLocationSuccess(json, id, companyId);
}

void VGetFileLocationFlow::emitError(int code, const QString& error, const QString& data,
                                     const QString& id)
{
    emit getFileLocationError(code, error, data, id);
}

void VGetFileLocationFlow::onGetFileLocationSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetFileLocationFlow::onGetFileLocationError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetFileLocationFlow::onConnectionTimeout()
{
    handleTimeout();
}
