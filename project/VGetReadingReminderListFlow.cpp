/*
 * Loads reminder lists through a request queue and returns each list together with the project id
 * and state it was requested with. execute queues the three values, sendHead submits the
 * conditions and the success slot restores the other two from the request. init must come first,
 * because the send step uses the user and service it stores.
 */
#include "VGetReadingReminderListFlow.h"

#include "VNetworkDBService.h"
#include "VPJReadingReminderService.h"
#include "VTolVaneUser.h"

VGetReadingReminderListFlow::VGetReadingReminderListFlow(QObject* parent)
    : VQuietRequestFlow(parent)
{
}

void VGetReadingReminderListFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetReadingReminderListFlow",   "onGetReadingReminderListSuccess",
                             "onGetReadingReminderListError", GetReadingReminderListErrorCode,
                             "获取阅读提醒列表失败",          "获取阅读提醒列表超时",
                             "获取阅读提醒列表失败",          "--> 获取阅读提醒列表, 剩余次数:"};
    setup(user, network, texts, SLOT(onGetReadingReminderListSuccess(QJsonObject)),
          SLOT(onGetReadingReminderListError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VGetReadingReminderListFlow::execute(QString projectId, QJsonObject conditions, int state)
{
    enqueue(VGetReadingReminderListFlowRequest{projectId, conditions, state});
}

void VGetReadingReminderListFlow::sendHead()
{
    // state and projectId are not arguments of this call, so whatever should narrow the list has
    // to be in conditions already.
    m_network->getPJReadingReminderService()->getReadingReminderList(
        m_user->getToken(), m_user->id(), head().conditions, &m_listener);
}

void VGetReadingReminderListFlow::onGetReadingReminderListSuccess(QJsonObject json)
{
    VGetReadingReminderListFlowRequest request;
    if (!takeQuiet(json, &request))
        return;
    // The project id and state are echoed from the request: execute("p1", c, 1) sends c and ends
    // in a signal with "p1", 1 and the answer. This lets a receiver put the list in the right
    // place without parsing it.
    emit getReadingReminderListSuccess(request.projectId, request.state, json);
    doExecute();
}

void VGetReadingReminderListFlow::onGetReadingReminderListError(int errorSource, int code,
                                                                QString error, QByteArray data)
{
    handleQuietError(errorSource, code, error, data);
}

void VGetReadingReminderListFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetReadingReminderListFlow::reportError(const VGetReadingReminderListFlowRequest& request,
                                              int code, const QString& error, const QString& data)
{
    // The error signal has no room for the project id or state, so the request is dropped here.
    Q_UNUSED(request)
    emit getReadingReminderListError(code, error, data);
}
