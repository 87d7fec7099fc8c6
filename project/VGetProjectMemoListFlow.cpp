#include "VGetProjectMemoListFlow.h"

#include "VNetworkDBService.h"
#include "VProjectInfo.h"

VGetProjectMemoListFlow::VGetProjectMemoListFlow(QObject* parent) : VRecordListFlow(parent) {}

void VGetProjectMemoListFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectMemoListFlow",
                             "onGetProjectMemoListSuccess",
                             "onGetProjectMemoListError",
                             GetProjectMemoListErrorCode,
                             "获取通知备忘失败",
                             "获取通知备忘超时",
                             "获取通知备忘失败",
                             " --> 尝试重新获取通知备忘列表, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setupList(user, network, texts, &VNetworkDBService::getProjectMemoList,
              &VProjectInfo::setMemoLoadState, SLOT(onGetProjectMemoListSuccess(QJsonObject)),
              SLOT(onGetProjectMemoListError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeOut()));
}

void VGetProjectMemoListFlow::execute(VProjectInfo* project, QString conditions, bool needRefresh)
{
    queue(project, conditions, needRefresh);
}

void VGetProjectMemoListFlow::onGetProjectMemoListSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetProjectMemoListFlow::onGetProjectMemoListError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectMemoListFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectMemoListFlow::emitSuccess(VProjectInfo* project, const QJsonObject& data,
                                          bool needRefresh)
{
    emit getProjectMemoListSuccess(project, data, needRefresh);
}

void VGetProjectMemoListFlow::emitError(int code, const QString& error, const QString& data)
{
    emit getProjectMemoListError(code, error, data);
}
