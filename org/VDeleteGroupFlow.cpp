#include "VDeleteGroupFlow.h"

#include "VGroupInfo.h"
#include "VNetworkDBService.h"

VDeleteGroupFlow::VDeleteGroupFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VDeleteGroupFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    Texts texts{"VDeleteGroupFlow",        "onInnerDeleteGroupSuccess",
                "onInnerDeleteGroupError", 2014,
                "解散内部群失败",          "解散内部群超时",
                "解散内部群失败",          "--> 尝试重新删除群组, 剩余次数:"};
    setup(user, service, texts, SLOT(onInnerDeleteGroupSuccess(QJsonObject)),
          SLOT(onInnerDeleteGroupError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VDeleteGroupFlow::execute(VGroupInfo* group, bool prompt)
{
    if (group && group->peerType() == VPeerInfo::Group)
        enqueue(Request{group, prompt});
}

void VDeleteGroupFlow::sendHead()
{
    m_network->deleteGroup(head().target->id(), head().target->txUserId(), &m_listener);
}

void VDeleteGroupFlow::onInnerDeleteGroupSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    emit deleteGroupSuccess(request.target, request.prompt);
    doExecute();
}

void VDeleteGroupFlow::onInnerDeleteGroupError(int errorSource, int code, QString error,
                                               QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VDeleteGroupFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VDeleteGroupFlow::reportError(const Request& request, int code, const QString& error,
                                   const QString& data)
{
    Q_UNUSED(request)
    emit deleteGroupError(code, error, data);
}
