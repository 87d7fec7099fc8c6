#include "VDeleteProjectSupervisionFlow.h"

#include "VNetworkDBService.h"

VDeleteProjectSupervisionFlow::VDeleteProjectSupervisionFlow(QObject* parent)
    : VRecordDeleteFlow(parent)
{
}

void VDeleteProjectSupervisionFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VDeleteProjectSupervisionFlow",
                             "onDeleteProjectSupervisionSuccess",
                             "onDeleteProjectSupervisionError",
                             DeleteProjectSupervisionErrorCode,
                             "删除工地直播失败",
                             "删除工地直播超时",
                             "删除工地直播失败",
                             " --> 尝试重新删除工地直播, 剩余次数:",
                             true,
                             false,
                             CancelEmptiesQueue};
    setupDelete(user, network, texts, &VNetworkDBService::deleteProjectSupervision,
                SLOT(onDeleteProjectSupervisionSuccess(QJsonObject)),
                SLOT(onDeleteProjectSupervisionError(int, int, QString, QByteArray)),
                SLOT(onConnectionTimeOut()));
}

void VDeleteProjectSupervisionFlow::execute(VLiveInfo* live)
{
    queue(live);
}

void VDeleteProjectSupervisionFlow::onDeleteProjectSupervisionSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VDeleteProjectSupervisionFlow::onDeleteProjectSupervisionError(int errorSource, int code,
                                                                    QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteProjectSupervisionFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VDeleteProjectSupervisionFlow::emitSuccess(VProjectBaseInfo* record, const QJsonObject& data)
{
    Q_UNUSED(data)
    emit deleteProjectSupervisionSuccess(static_cast<VLiveInfo*>(record));
}

void VDeleteProjectSupervisionFlow::emitError(int code, const QString& error, const QString& data)
{
    emit deleteProjectSupervisionError(code, error, data);
}
