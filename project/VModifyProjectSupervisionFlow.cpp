/*
 * Ties the shared save cycle to site-live records. init hands the base the texts, the service call
 * and the slots, so it has to run before execute queues a record. The slots forward the outcome to
 * the base handlers, which come back through emitSuccess or emitError and so end in a typed
 * signal.
 */
#include "VModifyProjectSupervisionFlow.h"

#include "VNetworkDBService.h"

VModifyProjectSupervisionFlow::VModifyProjectSupervisionFlow(QObject* parent)
    : VRecordSaveFlow(parent)
{
}

void VModifyProjectSupervisionFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VModifyProjectSupervisionFlow",
                             "onModifyProjectSupervisionSuccess",
                             "onModifyProjectSupervisionError",
                             ModifyProjectSupervisionErrorCode,
                             "修改工地直播失败",
                             "修改工地直播超时",
                             "修改工地直播失败",
                             " --> 尝试重新修改工地直播, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    // SLOT strings are matched at run time, so a slot renamed or given other argument types would
    // still compile but no longer connect.
    setupModify(user, network, texts, &VNetworkDBService::modifyProjectSupervision,
                SLOT(onModifyProjectSupervisionSuccess(QJsonObject)),
                SLOT(onModifyProjectSupervisionError(int, int, QString, QByteArray)),
                SLOT(onConnectionTimeOut()));
}

void VModifyProjectSupervisionFlow::execute(VLiveInfo* live)
{
    queue(live);
}

void VModifyProjectSupervisionFlow::onModifyProjectSupervisionSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VModifyProjectSupervisionFlow::onModifyProjectSupervisionError(int errorSource, int code,
                                                                    QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VModifyProjectSupervisionFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VModifyProjectSupervisionFlow::emitSuccess(VProjectBaseInfo* record, const QJsonObject& row)
{
    // The downcast relies on execute, which queues nothing but VLiveInfo records.
    emit modifyProjectSupervisionSuccess(static_cast<VLiveInfo*>(record), row);
}

void VModifyProjectSupervisionFlow::emitError(int code, const QString& error, const QString& data)
{
    emit modifyProjectSupervisionError(code, error, data);
}
