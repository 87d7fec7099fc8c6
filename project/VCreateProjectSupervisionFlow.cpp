/*
 * Queues site-live records to be created and reports the results with signals typed for VLiveInfo.
 * The steps are those of the shared VRecordSaveFlow: the slots forward to its handlers, and it
 * calls emitSuccess or emitError when a request ends. What differs here is the service method, the
 * texts, the error code and the record type.
 */
#include "VCreateProjectSupervisionFlow.h"

#include "VNetworkDBService.h"

VCreateProjectSupervisionFlow::VCreateProjectSupervisionFlow(QObject* parent)
    : VRecordSaveFlow(parent)
{
}

void VCreateProjectSupervisionFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VCreateProjectSupervisionFlow",
                             "onCreateProjectSupervisionSuccess",
                             "onCreateProjectSupervisionError",
                             CreateProjectSupervisionErrorCode,
                             "创建工地直播失败",
                             "创建工地直播超时",
                             "创建工地直播失败",
                             " --> 尝试重新创建工地直播, 剩余次数:",
                             true,
                             false,
                             CancelReportsQueue};
    // The member pointer selects the service call for this record type; the SLOT texts must match
    // the header, as they are resolved only at run time.
    setupCreate(user, network, texts, &VNetworkDBService::createProjectSupervision,
                SLOT(onCreateProjectSupervisionSuccess(QJsonObject)),
                SLOT(onCreateProjectSupervisionError(int, int, QString, QByteArray)),
                SLOT(onConnectionTimeOut()));
}

void VCreateProjectSupervisionFlow::execute(VLiveInfo* live)
{
    // Accepting only VLiveInfo here is what makes the cast in emitSuccess valid.
    queue(live);
}

void VCreateProjectSupervisionFlow::onCreateProjectSupervisionSuccess(QJsonObject json)
{
    handleSuccess(json);
}

void VCreateProjectSupervisionFlow::onCreateProjectSupervisionError(int errorSource, int code,
                                                                    QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VCreateProjectSupervisionFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VCreateProjectSupervisionFlow::emitSuccess(VProjectBaseInfo* record, const QJsonObject& row)
{
    // The base knows the record only as VProjectBaseInfo; the static_cast restores the type
    // without a run-time check.
    emit createProjectSupervisionSuccess(static_cast<VLiveInfo*>(record), row);
}

void VCreateProjectSupervisionFlow::emitError(int code, const QString& error, const QString& data)
{
    // The signal does not name the record, so a listener cannot tell from it which creation
    // failed.
    emit createProjectSupervisionError(code, error, data);
}
