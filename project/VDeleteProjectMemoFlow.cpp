#include "VDeleteProjectMemoFlow.h"

#include "VNetworkDBService.h"

VDeleteProjectMemoFlow::VDeleteProjectMemoFlow(QObject* parent) : VRecordDeleteFlow(parent) {}

void VDeleteProjectMemoFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VDeleteProjectMemoFlow",
                             "onDeleteProjectMemoSuccess",
                             "onDeleteProjectMemoError",
                             DeleteProjectMemoErrorCode,
                             "删除备忘失败",
                             "删除备忘超时",
                             "删除备忘失败",
                             " --> 尝试重新删除通知备忘, 剩余次数:",
                             true,
                             false,
                             CancelEmptiesQueue};
    setupDelete(user, network, texts, &VNetworkDBService::deleteProjectMemo,
                SLOT(onDeleteProjectMemoSuccess(QJsonObject)),
                SLOT(onDeleteProjectMemoError(int, int, QString, QByteArray)),
                SLOT(onConnectionTimeOut()));
}

void VDeleteProjectMemoFlow::execute(VMemoInfo* memo)
{
    queue(memo);
}

void VDeleteProjectMemoFlow::onDeleteProjectMemoSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VDeleteProjectMemoFlow::onDeleteProjectMemoError(int errorSource, int code, QString error,
                                                      QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteProjectMemoFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VDeleteProjectMemoFlow::emitSuccess(VProjectBaseInfo* record, const QJsonObject& data)
{
    emit deleteProjectMemoSuccess(static_cast<VMemoInfo*>(record), data);
}

void VDeleteProjectMemoFlow::emitError(int code, const QString& error, const QString& data)
{
    emit deleteProjectMemoError(code, error, data);
}
