#include "VGetProjectMemoListCountFlow.h"

#include "VNetworkDBService.h"

VGetProjectMemoListCountFlow::VGetProjectMemoListCountFlow(QObject* parent)
    : VRecordCountFlow(parent)
{
}

void VGetProjectMemoListCountFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectMemoListCountFlow",
                             "onGetProjectMemoListCountSuccess",
                             "onGetProjectMemoListCountError",
                             GetProjectMemoListCountErrorCode,
                             "获取备忘总数失败",
                             "获取备忘总数超时",
                             "获取备忘总数失败",
                             " --> 尝试重新获取通知备忘总数, 剩余次数:",
                             true,
                             false,
                             CancelEmptiesQueue};
    setupCount(user, network, texts, &VNetworkDBService::getProjectMemoListCount,
               SLOT(onGetProjectMemoListCountSuccess(QJsonObject)),
               SLOT(onGetProjectMemoListCountError(int, int, QString, QByteArray)),
               SLOT(onConnectionTimeOut()));
}

void VGetProjectMemoListCountFlow::onGetProjectMemoListCountSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetProjectMemoListCountFlow::onGetProjectMemoListCountError(int errorSource, int code,
                                                                  QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectMemoListCountFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectMemoListCountFlow::emitSuccess(const QJsonObject& json)
{
    emit getProjectMemoListCountSuccess(json);
}

void VGetProjectMemoListCountFlow::emitError(int code, const QString& error, const QString& data)
{
    emit getProjectMemoListCountError(code, error, data);
}
