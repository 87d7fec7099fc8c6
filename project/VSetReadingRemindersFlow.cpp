/*
 * Sends the state of a project's reading reminders, one queued request after another. execute()
 * queues a project id with a state, sendHead() sends it with the user's token and id, and
 * m_listener brings the answer to the slots below. init() has to come first, since it supplies the
 * user and network that sendHead() uses.
 */
#include "VSetReadingRemindersFlow.h"

#include "VNetworkDBService.h"
#include "VPJReadingReminderService.h"
#include "VTolVaneUser.h"

VSetReadingRemindersFlow::VSetReadingRemindersFlow(QObject* parent) : VQuietRequestFlow(parent) {}

void VSetReadingRemindersFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    // Static: built by the first init() call and shared by later ones.
    static const Texts texts{"VSetReadingRemindersFlow",   "onSetReadingRemindersSuccess",
                             "onSetReadingRemindersError", SetReadingRemindersErrorCode,
                             "设置阅读提醒状态失败",       "设置阅读提醒状态超时",
                             "设置阅读提醒状态失败",       "--> 设置阅读提醒状态, 剩余次数:"};
    setup(user, network, texts, SLOT(onSetReadingRemindersSuccess(QJsonObject)),
          SLOT(onSetReadingRemindersError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VSetReadingRemindersFlow::execute(QString projectId, int state)
{
    enqueue(VSetReadingRemindersFlowRequest{projectId, state});
}

void VSetReadingRemindersFlow::sendHead()
{
    m_network->getPJReadingReminderService()->setReadingReminders(
        m_user->getToken(), m_user->id(), head().projectId, head().state, &m_listener);
}

void VSetReadingRemindersFlow::onSetReadingRemindersSuccess(QJsonObject json)
{
    // takeQuiet() fills in the request that this reply belongs to; when it returns false, nothing
    // is announced here.
    VSetReadingRemindersFlowRequest request;
    if (!takeQuiet(json, &request))
        return;
    Q_UNUSED(json)
    emit setReadingRemindersSuccess(request.projectId);
    // Called after the signal, so receivers hear of this project before the queue moves on.
    doExecute();
}

void VSetReadingRemindersFlow::onSetReadingRemindersError(int errorSource, int code, QString error,
                                                          QByteArray data)
{
    handleQuietError(errorSource, code, error, data);
}

void VSetReadingRemindersFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VSetReadingRemindersFlow::reportError(const VSetReadingRemindersFlowRequest& request, int code,
                                           const QString& error, const QString& data)
{
    // The signal has no place for the project id, so the request is dropped here.
    Q_UNUSED(request)
    emit setReadingRemindersError(code, error, data);
}
