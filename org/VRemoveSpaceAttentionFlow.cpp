#include "VRemoveSpaceAttentionFlow.h"

#include "VNetworkDBService.h"

VRemoveSpaceAttentionFlow::VRemoveSpaceAttentionFlow(QObject* parent) : VQueuedRequestFlow(parent)
{
}

void VRemoveSpaceAttentionFlow::init(VTolVaneUser* user, VNetworkDBService* service)
{
    static const Texts texts{"VRemoveSpaceAttentionFlow",
                             "onRemoveSpaceAttentionSuccess",
                             "onRemoveSpaceAttentionError",
                             2042,
                             "取消关注失败",
                             "取消关注超时",
                             "取消关注失败",
                             " --> 尝试重新取消关注, 剩余次数:"};
    setup(user, service, texts, SLOT(onRemoveSpaceAttentionSuccess(QJsonObject)),
          SLOT(onRemoveSpaceAttentionError(int, int, QString, QByteArray)),
          SLOT(onInnerConnectionTimeOut()));
}

void VRemoveSpaceAttentionFlow::execute(int spaceType, QString spaceId)
{
    enqueue(Request{spaceType, spaceId});
}

void VRemoveSpaceAttentionFlow::sendHead()
{
    m_network->removeSpaceAttention(head().spaceType, head().spaceId, &m_listener);
}

void VRemoveSpaceAttentionFlow::onRemoveSpaceAttentionSuccess(QJsonObject json)
{
    Request request;
    if (!takeHead(json, &request, true))
        return;
    emit removeSpaceAttentionSuccess(request.spaceType, request.spaceId);
    doExecute();
}

void VRemoveSpaceAttentionFlow::onRemoveSpaceAttentionError(int errorSource, int code,
                                                            QString error, QByteArray data)
{
    handleError(errorSource, code, error, data);
}

void VRemoveSpaceAttentionFlow::onInnerConnectionTimeOut()
{
    handleTimeout();
}

void VRemoveSpaceAttentionFlow::reportError(const Request& request, int code, const QString& error,
                                            const QString& data)
{
    Q_UNUSED(request)
    emit removeSpaceAttentionError(code, error, data);
}
