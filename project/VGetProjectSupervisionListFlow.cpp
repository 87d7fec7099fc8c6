#include "VGetProjectSupervisionListFlow.h"

#include "VNetworkDBService.h"
#include "VProjectInfo.h"

VGetProjectSupervisionListFlow::VGetProjectSupervisionListFlow(QObject* parent)
    : VRecordListFlow(parent)
{
}

void VGetProjectSupervisionListFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectSupervisionListFlow",
                             "onGetProjectSupervisionListSuccess",
                             "onGetProjectSupervisionListError",
                             GetProjectSupervisionListErrorCode,
                             "获取工地直播失败",
                             "获取工地直播超时",
                             "获取工地直播失败",
                             " --> 尝试重新获取工地直播列表, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setupList(user, network, texts, &VNetworkDBService::getProjectSupervisionList,
              &VProjectInfo::setLiveLoadState,
              SLOT(onGetProjectSupervisionListSuccess(QJsonObject)),
              SLOT(onGetProjectSupervisionListError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeOut()));
}

void VGetProjectSupervisionListFlow::execute(VProjectInfo* project, QString conditions,
                                             bool needRefresh)
{
    queue(project, conditions, needRefresh);
}

void VGetProjectSupervisionListFlow::onGetProjectSupervisionListSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetProjectSupervisionListFlow::onGetProjectSupervisionListError(int errorSource, int code,
                                                                      QString error,
                                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectSupervisionListFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectSupervisionListFlow::emitSuccess(VProjectInfo* project, const QJsonObject& data,
                                                 bool needRefresh)
{
    emit getProjectSupervisionListSuccess(project, data, needRefresh);
}

void VGetProjectSupervisionListFlow::emitError(int code, const QString& error, const QString& data)
{
    emit getProjectSupervisionListError(code, error, data);
}
