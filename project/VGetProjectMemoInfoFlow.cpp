#include "VGetProjectMemoInfoFlow.h"

#include "VNetworkDBService.h"
#include "VProjectInfo.h"

VGetProjectMemoInfoFlow::VGetProjectMemoInfoFlow(QObject* parent) : VRecordInfoFlow(parent) {}

void VGetProjectMemoInfoFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetProjectMemoInfoFlow",
                             "onGetProjectMemoInfoSuccess",
                             "onGetProjectMemoInfoError",
                             GetProjectMemoInfoErrorCode,
                             "获取备忘信息失败",
                             "获取备忘信息超时",
                             "获取备忘信息失败",
                             " --> 尝试重新获取通知备忘, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    setupInfo(user, network, texts, &VNetworkDBService::getProjectMemoInfo,
              &VProjectInfo::fillMemos, SLOT(onGetProjectMemoInfoSuccess(QJsonObject)),
              SLOT(onGetProjectMemoInfoError(int, int, QString, QByteArray)),
              SLOT(onConnectionTimeOut()));
}

void VGetProjectMemoInfoFlow::execute(VProjectInfo* project, QString memoId, QJSValue finished)
{
    queue(project, memoId, finished);
}

void VGetProjectMemoInfoFlow::onGetProjectMemoInfoSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VGetProjectMemoInfoFlow::onGetProjectMemoInfoError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VGetProjectMemoInfoFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetProjectMemoInfoFlow::emitSuccess(VProjectInfo* project, const QJsonObject& data)
{
    emit getProjectMemoInfoSuccess(project, data);
}

void VGetProjectMemoInfoFlow::emitError(int code, const QString& error, const QString& data)
{
    emit getProjectMemoInfoError(code, error, data);
}
