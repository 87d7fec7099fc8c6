#include "VGetProjectSupervisionListCountFlow.h"

#include "VNetworkDBService.h"

VGetProjectSupervisionListCountFlow::VGetProjectSupervisionListCountFlow(QObject* parent)
    : VRecordCountFlow(parent)
{
}

void VGetProjectSupervisionListCountFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectSupervisionListCountFlow",
                             "onGetProjectSupervisionListCountSuccess",
                             "onGetProjectSupervisionListCountError",
                             GetProjectSupervisionListCountErrorCode,
                             "获取工地直播总数失败",
                             "获取工地直播总数超时",
                             "获取工地直播总数失败",
                             " --> 尝试重新获取工地直播总数, 剩余次数:",
                             true,
                             false,
                             CancelEmptiesQueue};
    setupCount(user, network, texts, &VNetworkDBService::getProjectSupervisionListCount,
               SLOT(onGetProjectSupervisionListCountSuccess(QJsonObject)),
               SLOT(onGetProjectSupervisionListCountError(int, int, QString, QByteArray)),
               SLOT(onConnectionTimeOut()));
}

void VGetProjectSupervisionListCountFlow::onGetProjectSupervisionListCountSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetProjectSupervisionListCountFlow::onGetProjectSupervisionListCountError(int errorSource,
                                                                                int code,
                                                                                QString error,
                                                                                QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectSupervisionListCountFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectSupervisionListCountFlow::emitSuccess(const QJsonObject& json)
{
    emit getProjectSupervisionListCountSuccess(json);
}

void VGetProjectSupervisionListCountFlow::emitError(int code, const QString& error,
                                                    const QString& data)
{
    emit getProjectSupervisionListCountError(code, error, data);
}
