/*
 * Queues reminder-count queries, sends the one at the head and pairs its answer with the project
 * id it was asked for. execute stores the request, sendHead passes it to the reminder service and
 * a slot receives the result. init has to run first, because sendHead dereferences the user and
 * the service set there.
 */
#include "VGetReadingReminderCountFlow.h"

#include "VNetworkDBService.h"
#include "VPJReadingReminderService.h"
#include "VTolVaneUser.h"

VGetReadingReminderCountFlow::VGetReadingReminderCountFlow(QObject* parent)
    : VQuietRequestFlow(parent)
{
}

void VGetReadingReminderCountFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VGetReadingReminderCountFlow",   "onGetReadingReminderCountSuccess",
                             "onGetReadingReminderCountError", GetReadingReminderCountErrorCode,
                             "获取阅读提醒数量失败",           "获取阅读提醒数量超时",
                             "获取阅读提醒数量失败",           "--> 获取阅读提醒数量, 剩余次数:"};
    // SLOT turns a signature into text that Qt looks up at run time, so renaming a slot or
    // changing its parameter types still compiles but breaks the connection.
    setup(user, network, texts, SLOT(onGetReadingReminderCountSuccess(QJsonObject)),
          SLOT(onGetReadingReminderCountError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VGetReadingReminderCountFlow::execute(QString projectId, QJsonObject conditions)
{
    enqueue(VGetReadingReminderCountFlowRequest{projectId, conditions});
}

void VGetReadingReminderCountFlow::sendHead()
{
    // Only conditions describes the query to the service; the project id stays behind in the
    // queued request.
    m_network->getPJReadingReminderService()->getReadingReminderCount(
        m_user->getToken(), m_user->id(), head().conditions, &m_listener);
}

void VGetReadingReminderCountFlow::onGetReadingReminderCountSuccess(QJsonObject json)
{
    VGetReadingReminderCountFlowRequest request;
    if (!takeQuiet(json, &request))
        return;
    // The label comes from the request, not from json: after execute("p1", c) the signal carries
    // "p1" whatever the answer holds.
    emit getReadingReminderCountSuccess(request.projectId, json);
    doExecute();
}

void VGetReadingReminderCountFlow::onGetReadingReminderCountError(int errorSource, int code,
                                                                  QString error, QByteArray data)
{
    handleQuietError(errorSource, code, error, data);
}

void VGetReadingReminderCountFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VGetReadingReminderCountFlow::reportError(const VGetReadingReminderCountFlowRequest& request,
                                               int code, const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit getReadingReminderCountError(code, error, data);
}
