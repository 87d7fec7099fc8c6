#include "VGetFileSharePathByUserIdFlow.h"

#include "VCloudAPIService.h"
#include "VCloudFile.h"

void VGetFileSharePathByUserIdFlow::init(VCloudUser* user, VCloudAPIService* service)
{
    setup(user, service,
          {"VGetFileSharePathByUserIdFlow", "onGetFileSharePathByUserIdSuccess",
           "onGetFileSharePathByUserIdError", FailureCode, "获取用户文件浏览路径失败",
           "获取用户文件浏览路径超时", "获取用户文件浏览路径失败",
           " --> 尝试重新获取用户浏览路径, 剩余次数:"},
          SLOT(onGetFileSharePathByUserIdSuccess(QJsonObject)),
          SLOT(onGetFileSharePathByUserIdError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeout()));
}

void VGetFileSharePathByUserIdFlow::execute(QString storageId, QString fileId, QString targetUserId,
                                            QString targetUserGroupIds, QObject* file,
                                            QString localDir)
{
    queue(storageId, fileId, targetUserId, targetUserGroupIds, file, localDir);
}

void VGetFileSharePathByUserIdFlow::sendPath(const Request& request)
{
    api->getFileSharePathByUserId(request.storageId, request.fileId, request.targetId,
                                  request.targetUserGroupIds, &m_listener);
}

void VGetFileSharePathByUserIdFlow::emitSuccess(const QJsonObject& json, VCloudFile* file,
                                                const QString& localDir)
{
    emit getFileSharePathByUserIdSuccess(json, file, localDir);
}

void VGetFileSharePathByUserIdFlow::emitError(int code, const QString& error, const QString& data,
                                              VCloudFile* file)
{
    emit getFileSharePathByUserIdError(code, error, data, file);
}

void VGetFileSharePathByUserIdFlow::onGetFileSharePathByUserIdSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetFileSharePathByUserIdFlow::onGetFileSharePathByUserIdError(int errorSource, int code,
                                                                    QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetFileSharePathByUserIdFlow::onConnectionTimeout()
{
    handleTimeout();
}
