#include "VGetProjectSupervisionInfoFlow.h"

#include "VNetworkDBService.h"
#include "VProjectInfo.h"

VGetProjectSupervisionInfoFlow::VGetProjectSupervisionInfoFlow(QObject* parent)
    : VRecordInfoFlow(parent)
{
}

void VGetProjectSupervisionInfoFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectSupervisionInfoFlow",
                             "onGetProjectSupervisionInfoSuccess",
                             "onGetProjectSupervisionInfoError",
                             GetProjectSupervisionInfoErrorCode,
                             "获取工地直播信息失败",
                             "获取工地直播信息超时",
                             "获取工地直播信息失败",
                             " --> 尝试重新获取工地直播信息, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setupInfo(user, network, texts, &VNetworkDBService::getProjectSupervisionInfo,
              &VProjectInfo::fillLives, SLOT(onGetProjectSupervisionInfoSuccess(QJsonObject)),
              SLOT(onGetProjectSupervisionInfoError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeOut()));
}

void VGetProjectSupervisionInfoFlow::execute(VProjectInfo* project, QString liveId,
                                             QJSValue finished)
{
    queue(project, liveId, finished);
}

void VGetProjectSupervisionInfoFlow::onGetProjectSupervisionInfoSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetProjectSupervisionInfoFlow::onGetProjectSupervisionInfoError(int errorSource, int code,
                                                                      QString error,
                                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectSupervisionInfoFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectSupervisionInfoFlow::emitSuccess(VProjectInfo* project, const QJsonObject& data)
{
    emit getProjectSupervisionInfoSuccess(project, data);
}

void VGetProjectSupervisionInfoFlow::emitError(int code, const QString& error, const QString& data)
{
    emit getProjectSupervisionInfoError(code, error, data);
}
