/*
 * Fetches reminder counts grouped by project, with one query covering whatever the caller's
 * conditions select. A request waits in the base class queue until sendHead passes it to the
 * service, and the slots turn the outcome into a signal. init must run before the first execute,
 * since it provides the user, the service and the slot names.
 */
#include "VGetReadingReminderCountGroupByProjectFlow.h"

#include "VNetworkDBService.h"
#include "VPJReadingReminderService.h"
#include "VTolVaneUser.h"

VGetReadingReminderCountGroupByProjectFlow::VGetReadingReminderCountGroupByProjectFlow(
    QObject* parent)
    : VQuietRequestFlow(parent)
{
}

void VGetReadingReminderCountGroupByProjectFlow::init(VTolVaneUser* user,
                                                      VNetworkDBService* network)
{
    // Built once, on the first init, and shared by all instances. Being static, it outlives this
    // call, however the base holds on to it.
    static const Texts texts{"VGetReadingReminderCountGroupByProjectFlow",
                             "onGetReadingReminderCountGroupByProjectSuccess",
                             "onGetReadingReminderCountGroupByProjectError",
                             GetReadingReminderCountGroupByProjectErrorCode,
                             "分组查询阅读提醒数量失败",
                             "分组查询阅读提醒数量超时",
                             "分组查询阅读提醒数量失败",
                             "--> 尝试分组查询阅读提醒数量, 剩余次数:"};
    setup(user, network, texts, SLOT(onGetReadingReminderCountGroupByProjectSuccess(QJsonObject)),
          SLOT(onGetReadingReminderCountGroupByProjectError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VGetReadingReminderCountGroupByProjectFlow::execute(QJsonObject conditions)
{
    enqueue(VGetReadingReminderCountGroupByProjectFlowRequest{conditions});
}

void VGetReadingReminderCountGroupByProjectFlow::sendHead()
{
    // The token and user id are read when the request starts, not when it was queued, so a request
    // that waited uses the values current at that moment.
    m_network->getPJReadingReminderService()->getReadingReminderCountGroupByProject(
        m_user->getToken(), m_user->id(), head().conditions, &m_listener);
}

void VGetReadingReminderCountGroupByProjectFlow::onGetReadingReminderCountGroupByProjectSuccess(
    QJsonObject json)
{
    // takeQuiet needs somewhere to put the finished request; its conditions are not used again, as
    // the signal passes on json alone. When takeQuiet returns false, this slot neither emits nor
    // calls doExecute.
    VGetReadingReminderCountGroupByProjectFlowRequest request;
    if (!takeQuiet(json, &request))
        return;
    emit getReadingReminderCountGroupByProjectSuccess(json);
    doExecute();
}

void VGetReadingReminderCountGroupByProjectFlow::onGetReadingReminderCountGroupByProjectError(
    int errorSource, int code, QString error, QByteArray data)
{
    handleQuietError(errorSource, code, error, data);
}

void VGetReadingReminderCountGroupByProjectFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetReadingReminderCountGroupByProjectFlow::reportError(
    const VGetReadingReminderCountGroupByProjectFlowRequest& request, int code,
    const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getReadingReminderCountGroupByProjectError(code, error, data);
}
