#include "VGetFileSharePathByGroupIdFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFile.h"

void VGetFileSharePathByGroupIdFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetFileSharePathByGroupIdFlow", "onGetFileSharePathByGroupIdSuccess",
           "onGetFileSharePathByGroupIdError", FailureCode, "获取项目群浏览路径失败",
           "获取项目群浏览路径超时", "获取项目群浏览路径失败",
           " --> 尝试重新获取项目群浏览路径, 剩余次数:"},
          SLOT(onGetFileSharePathByGroupIdSuccess(QJsonObject)),
          SLOT(onGetFileSharePathByGroupIdError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetFileSharePathByGroupIdFlow::execute(QString storageId, QString fileId,
                                             QString targetGroupId, QObject* file, QString localDir)
{
    queue(storageId, fileId, targetGroupId, QString(), file, localDir);
}

void VGetFileSharePathByGroupIdFlow::sendPath(const Request& request)
{
    api->getFileSharePathByGroupId(request.storageId, request.fileId, request.targetId,
                                   &m_listener);
}

void VGetFileSharePathByGroupIdFlow::emitSuccess(const QJsonObject& json, VCloudFile* file,
                                                 const QString& localDir)
{
    emit getFileSharePathByGroupIdSuccess(json, file, localDir);
}

void VGetFileSharePathByGroupIdFlow::emitError(int code, const QString& error, const QString& data,
                                               VCloudFile* file)
{
    emit getFileSharePathByGroupIdError(code, error, data, file);
}

void VGetFileSharePathByGroupIdFlow::onGetFileSharePathByGroupIdSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetFileSharePathByGroupIdFlow::onGetFileSharePathByGroupIdError(int errorSource, int code,
                                                                      QString error,
                                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetFileSharePathByGroupIdFlow::onConnectionTimeout()
{
    handleTimeout();
}
