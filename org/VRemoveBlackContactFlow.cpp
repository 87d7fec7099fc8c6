#include "VRemoveBlackContactFlow.h"

#include "VNetworkDBService.h"
#include "VPeerInfo.h"

VRemoveBlackContactFlow::VRemoveBlackContactFlow(QObject* parent) : VQueuedRequestFlow(parent) {}

void VRemoveBlackContactFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VRemoveBlackContactFlow",
                             "onRemoveBlackContactSuccess",
                             "onRemoveBlackContactError",
                             2056,
                             "移出黑名单失败",
                             "移出黑名单超时",
                             "移出黑名单失败",
                             " --> 尝试重新移出黑名单, 剩余次数:"};
    setup(user, service, texts, SLOT(onRemoveBlackContactSuccess(QJsonObject)),
          SLOT(onRemoveBlackContactError(int, int, QString, QByteArray)),
          SLOT(onConnectionTimeOut()));
}

void VRemoveBlackContactFlow::execute(VPeerInfo* info)
{
    if (!info)
        return;
    Request request;
    request.target = info;
    enqueue(request);
}

void VRemoveBlackContactFlow::sendHead()
{
    m_network->removeBlackContact(head().target->id(), &m_listener);
}

void VRemoveBlackContactFlow::onRemoveBlackContactSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request))
        return;
    emit removeBlackContactSuccess(request.target);
    doExecute();
}

void VRemoveBlackContactFlow::onRemoveBlackContactError(int errorSource, int code, QString error,
                                                        QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRemoveBlackContactFlow::onConnectionTimeOut()
{
    handleTimeout();
}

void VRemoveBlackContactFlow::reportError(const Request& request, int code, const QString& error,
                                          const QString& data)
{
    Q_UNUSED(request)
    emit removeBlackContactError(code, error, data);
}
