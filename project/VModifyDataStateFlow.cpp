/*
 * Tells the server that a project's records of one kind have been read, then signals which project
 * and kind that was. execute queues the pair, sendHead submits it and the slots pass the outcome
 * on. init must run before any request, as it sets the user and the service.
 */
#include "VModifyDataStateFlow.h"

#include "VDataStateService.h"
#include "VNetworkDBService.h"
#include "VTolVaneUser.h"

VModifyDataStateFlow::VModifyDataStateFlow(QObject* parent) : VQuietRequestFlow(parent) {}

void VModifyDataStateFlow::init(VTolVaneUser* user, VNetworkDBService* network)
{
    static const Texts texts{"VModifyDataStateFlow",   "onModifyDataStateSuccess",
                             "onModifyDataStateError", ModifyDataStateErrorCode,
                             "修改数据状态失败",       "修改数据状态超时",
                             "修改数据状态失败",       " --> 尝试重新修改数据状态, 剩余次数:"};
    setup(user, network, texts, SLOT(onModifyDataStateSuccess(QJsonObject)),
          SLOT(onModifyDataStateError(int, int, QString, QByteArray)), SLOT(onConnectionTimeOut()));
}

void VModifyDataStateFlow::execute(QString projectId, int sourceType)
{
    enqueue(VModifyDataStateFlowRequest{projectId, sourceType});
}

void VModifyDataStateFlow::sendHead()
{
    // The service takes sourceType before projectId, the reverse of execute and of the request
    // record.
    m_network->getDataStateService()->modifyDataState(
        m_user->getToken(), m_user->id(), head().sourceType, head().projectId, &m_listener);
}

void VModifyDataStateFlow::onModifyDataStateSuccess(QJsonObject json)
{
    // Filled by takeQuiet. It is a local copy, so the values emitted below do not depend on what
    // happens to the queue.
    VModifyDataStateFlowRequest request;
    if (!takeQuiet(json, &request))
        return;
    Q_UNUSED(json)
    emit modifyDataStateSuccess(request.projectId, request.sourceType);
    // Called only after the signal, so directly connected receivers have handled this result
    // before the queue goes on.
    doExecute();
}

void VModifyDataStateFlow::onModifyDataStateError(int errorSource, int code, QString error,
                                                  QByteArray data)
{
    handleQuietError(errorSource, code, error, data);
}

void VModifyDataStateFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VModifyDataStateFlow::reportError(const VModifyDataStateFlowRequest& request, int code,
                                       const QString& error, const QString& data)
{
    Q_UNUSED(request)
    emit modifyDataStateError(code, error, data);
}
